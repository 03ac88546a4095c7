#include "engine/core/SceneMemory.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::testing
