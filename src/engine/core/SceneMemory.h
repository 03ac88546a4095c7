#pragma once

#include <cstddef>

namespace engine {

// Where scene objects and components live: blocks handed out one after another in large
// chunks, so that the parts of a figure built together lie together, and a crowd's frame walks
// memory in order instead of across the whole heap. Freed blocks wait for the next block of
// their size; the chunks go back to the system when no block is in use. Under AddressSanitizer every block comes
// from the general heap, so that a use after destruction is still caught.
namespace SceneMemory {

// Blocks are placed at multiples of this: enough for every component, and finer than the
// heap's, so that a block costs its size rounded up to eight bytes.
inline constexpr std::size_t Alignment = 8;
// The one further alignment there is: a cache line, for objects laid out line by line (scene
// objects). Such a block costs its size rounded up to a line.
inline constexpr std::size_t LineAlignment = 64;

// An alignment above Alignment gets a line's; a block is freed with the alignment it was asked
// with.
void* Allocate(std::size_t size, std::size_t alignment = Alignment);
void Free(void* block, std::size_t size, std::size_t alignment = Alignment) noexcept;
// The bytes of the chunks held (0 under AddressSanitizer).
std::size_t HeldBytes();

}  // namespace SceneMemory
}  // namespace engine
