/*
 * Builds levels from waves in memory, without a scene, and checks their zombie totals and the wave
 * lists they hand out.
 */
#include "train/Levels/Level.h"

#include <gtest/gtest.h>

namespace Scripts::Levels {
namespace {

std::shared_ptr<const Wave> WaveOf(std::vector<ZombieCount> counts) {
    auto wave = std::make_shared<Wave>();
    // The first two values are the same for each sub-wave, since the tests compare just the
    // counts.
    for (const ZombieCount& count : counts) wave->subWaves.push_back(SubWave{0.5f, 2.0f, count});
    return wave;
}

TEST(Level, ZombieCount_SumsEverySubWaveOfEveryWave) {
    Level level;
    EXPECT_EQ(level.ZombieCount().UsualZombieCount(), 0);
    level.zombiesWaves = {WaveOf({{3, 1, 0}, {0, 0, 0}}), WaveOf({{2, 2, 1}})};
    const ZombieCount sum = level.ZombieCount();
    // The usual ones add up as 3 + 0 + 2 = 5 and the fast ones as 1 + 0 + 2 = 3.
    EXPECT_EQ(sum.UsualZombieCount(), 5);
    EXPECT_EQ(sum.FastZombieCount(), 3);
    EXPECT_EQ(sum.BigZombieCount(), 1);
}

TEST(Level, ZombiesWaves_IsAFreshListOfTheSameWaves) {
    Level level;
    level.zombiesWaves = {WaveOf({{1, 0, 0}}), WaveOf({{0, 1, 0}})};
    Level::WaveList first = level.ZombiesWaves();
    const Level::WaveList second = level.ZombiesWaves();
    EXPECT_NE(&first, &second);
    // The lists are separate but share their waves, so shortening one leaves the level intact.
    EXPECT_EQ(first[1], second[1]);
    first.pop_back();
    EXPECT_EQ(level.ZombiesWaves().size(), 2u);
}

}  // namespace
}  // namespace Scripts::Levels
