#include "engine/core/SceneMemory.h"

#include <sys/mman.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25  // Linux 6.1; older C library headers lack the name
#endif

namespace engine::SceneMemory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Grain = Alignment;
// A huge page, on which each chunk starts. A crowd of thousands spans tens of megabytes, and a
// frame over it that needs an address translation for every 4 KB page waits on them more than
// on the data: once a chunk is full, it is backed by one huge page. The chunk being filled stays
// in small pages, so that what is resident still follows what is used.
constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
constexpr std::size_t Largest = 4096;  // larger blocks come from the general heap

// Asks the system, off the main thread, to back full chunks by huge pages: making one copies the
// chunk and can take milliseconds, more than a frame can spare. Where the system cannot (an
// older kernel, huge pages switched off), the chunks stay as they are.
class HugePages final {
public:
    void Collapse(std::byte* chunk) {
        {
            const std::scoped_lock lock(_guard);
            _full.push_back(chunk);
        }
        _wake.notify_one();
    }
    // The chunks are about to go back to the system: the ones still waiting are left alone.
    void Forget() {
        const std::scoped_lock lock(_guard);
        _full.clear();
    }

private:
    [[noreturn]] void Run() {
        for (;;) {
            std::unique_lock lock(_guard);
            _wake.wait(lock, [this] { return !_full.empty(); });
            std::byte* chunk = _full.back();
            _full.pop_back();
            lock.unlock();
            madvise(chunk, ChunkBytes, MADV_COLLAPSE);
        }
    }

    std::mutex _guard;
    std::condition_variable _wake;
    std::vector<std::byte*> _full;
    std::thread _thread{[this] { Run(); }};  // last: it starts once everything above is ready
};

// Started by the first chunk to fill up, and never destroyed, like the chunks. Null where the
// system cannot start a thread: the chunks then stay in small pages.
HugePages* TheHugePages() {
    static HugePages* const pages = []() -> HugePages* {
        try {
            return new HugePages;
        } catch (const std::system_error&) {
            return nullptr;
        }
    }();
    return pages;
}

struct FreeBlock {
    FreeBlock* next;
};

struct Chunks {
    std::mutex guard;
    std::vector<std::byte*> chunks;  // mapped straight from the system, so they can go back
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::array<FreeBlock*, Largest / Grain + 1> freeBlocks{};
    // Line-aligned blocks wait apart: a block of the same size may lie anywhere.
    std::array<FreeBlock*, Largest / LineAlignment + 1> freeLines{};
    std::size_t blocksInUse = 0;
};

// Never destroyed: objects may still be freed while statics go.
Chunks& TheChunks() {
    static Chunks* const chunks = new Chunks;
    return *chunks;
}

bool LineAligned(std::size_t alignment) {
    return alignment > Grain;
}

std::size_t Rounded(std::size_t size, std::size_t alignment) {
    const std::size_t grain = LineAligned(alignment) ? LineAlignment : Grain;
    return (size + grain - 1) / grain * grain;
}

FreeBlock*& FreeListOf(Chunks& memory, std::size_t size, std::size_t alignment) {
    if (LineAligned(alignment)) return memory.freeLines[size / LineAlignment];
    return memory.freeBlocks[size / Grain];
}

void PushFree(FreeBlock*& freed, void* block) {
    freed = new (block) FreeBlock{freed};
}

// The bytes up to the next line become a free block of their own size, so that none is lost.
void AlignNext(Chunks& memory) {
    const auto address = reinterpret_cast<std::uintptr_t>(memory.next);
    const std::size_t gap = (LineAlignment - address % LineAlignment) % LineAlignment;
    if (gap == 0) return;
    PushFree(memory.freeBlocks[gap / Grain], memory.next);
    memory.next += gap;
}

// Twice a chunk mapped, and the ends cut off, for a chunk that starts on a huge page.
std::byte* MapChunk() {
    void* wide =
        mmap(nullptr, 2 * ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (wide == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(wide);
    const std::uintptr_t chunk = (start + ChunkBytes - 1) / ChunkBytes * ChunkBytes;
    if (chunk > start) munmap(wide, chunk - start);
    munmap(reinterpret_cast<void*>(chunk + ChunkBytes), start + ChunkBytes - chunk);
    return reinterpret_cast<std::byte*>(chunk);
}

void AddChunk(Chunks& memory) {
    if (!memory.chunks.empty()) {
        if (HugePages* pages = TheHugePages()) pages->Collapse(memory.chunks.back());
    }
    memory.chunks.push_back(MapChunk());
    memory.next = memory.chunks.back();
    memory.end = memory.next + ChunkBytes;
}

// With no block in use, nothing points into the chunks: they go back to the system, so that
// the next scenes start from empty chunks rather than on what the last ones left in each size.
void ReleaseAll(Chunks& memory) {
    if (memory.chunks.size() > 1) {
        if (HugePages* pages = TheHugePages()) pages->Forget();
    }
    for (std::byte* chunk : memory.chunks) munmap(chunk, ChunkBytes);
    memory.chunks.clear();
    memory.next = memory.end = nullptr;
    memory.freeBlocks.fill(nullptr);
    memory.freeLines.fill(nullptr);
}

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
    size = Rounded(size, alignment);
    if (!Pooled || size > Largest) {
        if (LineAligned(alignment)) return ::operator new(size, std::align_val_t{LineAlignment});
        return ::operator new(size);
    }
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    FreeBlock*& freed = FreeListOf(memory, size, alignment);
    ++memory.blocksInUse;
    if (freed != nullptr) return std::exchange(freed, freed->next);
    if (LineAligned(alignment) && memory.next != nullptr) AlignNext(memory);
    // A new chunk starts on a page, which starts a line.
    if (static_cast<std::size_t>(memory.end - memory.next) < size) AddChunk(memory);
    return std::exchange(memory.next, memory.next + size);
}

void Free(void* block, std::size_t size, std::size_t alignment) noexcept {
    if (block == nullptr) return;
    size = Rounded(size, alignment);
    if (!Pooled || size > Largest) {
        if (LineAligned(alignment)) {
            ::operator delete(block, std::align_val_t{LineAlignment});
        } else {
            ::operator delete(block);
        }
        return;
    }
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    if (--memory.blocksInUse == 0) {
        ReleaseAll(memory);
        return;
    }
    PushFree(FreeListOf(memory, size, alignment), block);
}

std::size_t HeldBytes() {
    Chunks& memory = TheChunks();
    const std::scoped_lock lock(memory.guard);
    return memory.chunks.size() * ChunkBytes;
}

}  // namespace engine::SceneMemory
