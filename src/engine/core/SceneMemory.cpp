#include "engine/core/SceneMemory.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace engine::SceneMemory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Grain = Alignment;
constexpr std::size_t ChunkBytes = std::size_t{256} * 1024;
constexpr std::size_t Largest = 4096;  // larger blocks come from the general heap

struct FreeBlock {
    FreeBlock* next;
};

struct Chunks {
    std::mutex guard;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::array<FreeBlock*, Largest / Grain + 1> freeBlocks{};
};

// Never destroyed: objects may still be freed while statics go.
Chunks& TheChunks() {
    static Chunks* const chunks = new Chunks;
    return *chunks;
}

std::size_t Rounded(std::size_t size) {
    return (size + Grain - 1) / Grain * Grain;
}

}  // namespace

void* Allocate(std::size_t size) {
    size = Rounded(size);
    if (!Pooled || size > Largest) return ::operator new(size);
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    FreeBlock*& freed = memory.freeBlocks[size / Grain];
    if (freed != nullptr) return std::exchange(freed, freed->next);
    if (static_cast<std::size_t>(memory.end - memory.next) < size) {
        memory.chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(ChunkBytes));
        memory.next = memory.chunks.back().get();
        memory.end = memory.next + ChunkBytes;
    }
    return std::exchange(memory.next, memory.next + size);
}

void Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    size = Rounded(size);
    if (!Pooled || size > Largest) {
        ::operator delete(block);
        return;
    }
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    FreeBlock*& freed = memory.freeBlocks[size / Grain];
    freed = new (block) FreeBlock{freed};
}

}  // namespace engine::SceneMemory
