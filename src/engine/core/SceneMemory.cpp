#include "engine/core/SceneMemory.h"

#include <sys/mman.h>

#include <array>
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
    std::vector<std::byte*> chunks;  // mapped straight from the system, so they can go back
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::array<FreeBlock*, Largest / Grain + 1> freeBlocks{};
    std::size_t blocksInUse = 0;
};

// Never destroyed: objects may still be freed while statics go.
Chunks& TheChunks() {
    static Chunks* const chunks = new Chunks;
    return *chunks;
}

std::size_t Rounded(std::size_t size) {
    return (size + Grain - 1) / Grain * Grain;
}

void AddChunk(Chunks& memory) {
    void* chunk = mmap(nullptr, ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    if (chunk == MAP_FAILED) throw std::bad_alloc();
    memory.chunks.push_back(static_cast<std::byte*>(chunk));
    memory.next = memory.chunks.back();
    memory.end = memory.next + ChunkBytes;
}

// With no block in use, nothing points into the chunks: they go back to the system, so that
// the next scenes start from empty chunks rather than on what the last ones left in each size.
void ReleaseAll(Chunks& memory) {
    for (std::byte* chunk : memory.chunks) munmap(chunk, ChunkBytes);
    memory.chunks.clear();
    memory.next = memory.end = nullptr;
    memory.freeBlocks.fill(nullptr);
}

}  // namespace

void* Allocate(std::size_t size) {
    size = Rounded(size);
    if (!Pooled || size > Largest) return ::operator new(size);
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    FreeBlock*& freed = memory.freeBlocks[size / Grain];
    if (freed == nullptr && static_cast<std::size_t>(memory.end - memory.next) < size) {
        AddChunk(memory);
    }
    ++memory.blocksInUse;
    if (freed != nullptr) return std::exchange(freed, freed->next);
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
    if (--memory.blocksInUse == 0) {
        ReleaseAll(memory);
        return;
    }
    FreeBlock*& freed = memory.freeBlocks[size / Grain];
    freed = new (block) FreeBlock{freed};
}

std::size_t HeldBytes() {
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    return memory.chunks.size() * ChunkBytes;
}

}  // namespace engine::SceneMemory
