#include "engine/core/SceneMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::testing {
namespace {

// Once the last block is freed, the chunks go back to the system, and the next blocks come
// from new ones.
TEST(SceneMemoryTest, Chunks_GoBackOnceNoBlockIsInUse) {
    const auto sizeOf = [](size_t i) { return 40 + 8 * (i % 5); };
    const std::size_t before = SceneMemory::HeldBytes();
    std::vector<void*> blocks;
    for (size_t i = 0; i < 20000; ++i) blocks.push_back(SceneMemory::Allocate(sizeOf(i)));
    const std::size_t held = SceneMemory::HeldBytes();
    for (size_t i = 0; i < blocks.size(); ++i) SceneMemory::Free(blocks[i], sizeOf(i));
    if (held == 0) GTEST_SKIP() << "scene memory comes from the general heap in this build";
    EXPECT_GE(held, before + 20000u * 40u);
    if (before == 0) {
        EXPECT_EQ(SceneMemory::HeldBytes(), 0u);
    }
    void* again = SceneMemory::Allocate(64);
    std::memset(again, 0xA5, 64);
    EXPECT_GT(SceneMemory::HeldBytes(), 0u);
    SceneMemory::Free(again, 64);
}

// Blocks over several chunks keep what was written into them, while the chunks filled first are
// made over into huge pages and the later ones are still being written.
TEST(SceneMemoryTest, BlocksOverSeveralChunks_KeepTheirContents) {
    constexpr std::size_t Size = 256;
    constexpr std::size_t Count = 40000;  // about five chunks
    const auto fill = [](std::size_t i) { return static_cast<unsigned char>(i * 37 + 11); };
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < Count; ++i) {
        auto* block = static_cast<unsigned char*>(SceneMemory::Allocate(Size));
        std::memset(block, fill(i), Size);
        blocks.push_back(block);
    }
    std::size_t spoiled = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        for (std::size_t at = 0; at < Size; ++at) spoiled += blocks[i][at] != fill(i) ? 1 : 0;
    }
    EXPECT_EQ(spoiled, 0u);
    for (unsigned char* block : blocks) SceneMemory::Free(block, Size);
}

// Line-aligned blocks start a line among blocks of any size, and still do when the freed blocks
// of the same size, aligned or not, are handed out again.
TEST(SceneMemoryTest, LineAlignedBlocks_StartALineAmongOthersAndWhenReused) {
    constexpr std::size_t Line = SceneMemory::LineAlignment;
    struct Block {
        void* at;
        std::size_t size;
        std::size_t alignment;
    };
    void* kept = SceneMemory::Allocate(8);  // keeps the chunks, and the freed blocks, alive
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new blocks" : "reused blocks");
        std::vector<Block> blocks;
        for (std::size_t i = 0; i < 300; ++i) {
            blocks.push_back({nullptr, 8 + 8 * (i % 9), SceneMemory::Alignment});
            blocks.push_back({nullptr, 256, i % 2 == 0 ? Line : SceneMemory::Alignment});
        }
        for (Block& block : blocks) {
            block.at = SceneMemory::Allocate(block.size, block.alignment);
            std::memset(block.at, 0x5A, block.size);
            if (block.alignment == Line) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.at) % Line, 0u);
            }
        }
        for (const Block& block : blocks) SceneMemory::Free(block.at, block.size, block.alignment);
    }
    SceneMemory::Free(kept, 8);
}

}  // namespace
}  // namespace engine::testing
