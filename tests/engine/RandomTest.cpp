/*
 * Checks the engine's random source through its static functions: integer and float ranges, the
 * mapping from a raw 32-bit draw to a float, seeding, and points in a disc, in a ball and on a
 * sphere. The generator's state is shared between calls, so each test that draws from it seeds it
 * first and sees the same numbers on every run. The mapping test needs no seed, as it passes the
 * raw draw in.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, IntRangeExcludesMax) {
    struct Case {
        int min;
        int max;
    };
    // Besides plain spans there are an empty range and a reversed one, which must yield min, and
    // the full int range.
    const Case cases[] = {{0, 3}, {-5, 5}, {-10, -7},         {7, 8}, {0, 1}, {-1, 0},
                          {4, 4}, {5, 2},  {INT_MIN, INT_MAX}};
    Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(value, c.min);
            } else {
                ASSERT_GE(value, c.min);
                ASSERT_LT(value, c.max);
            }
            seen.insert(value);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN does not fit in an int. For small
        // spans 2000 draws are ample to hit every value, so [-5, 5) must show exactly 10 distinct
        // ones.
        const std::int64_t span = std::int64_t{c.max} - c.min;
        if (span > 0 && span <= 10) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
        }
    }
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    struct Case {
        float min;
        float max;
    };
    const float max = std::numeric_limits<float>::max();
    // From -max to max the difference of the bounds overflows to infinity; the nextafter and
    // denorm_min cases have no float between their bounds.
    const Case cases[] = {{0.0f, 1.0f},  {-2.5f, -1.0f},
                          {-1.0f, 1.0f}, {3.0f, 3.0f},
                          {5.0f, 2.0f},  {1.0f, std::nextafter(1.0f, 2.0f)},
                          {-max, max},   {0.0f, std::numeric_limits<float>::denorm_min()}};
    Random::Seed(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Ordering the bounds lets the reversed case {5, 2} go through the same checks as 2 to 5.
        const auto [low, high] = std::minmax(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, FloatMappingReachesEachBoundExactly) {
    const float max = std::numeric_limits<float>::max();
    const std::uint32_t top = std::numeric_limits<std::uint32_t>::max();
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f},    {0.1f, 0.7f}, {-3.3f, 1e7f},
                                              {1e-30f, 1e30f}, {-max, max},  {4.0f, -2.0f}};
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << min << ", " << max << "]");
        // Exact equality, with no tolerance for rounding. A reversed pair keeps its direction: 4
        // to -2 starts at 4.
        EXPECT_EQ(Random::RangeFromDraw(0, min, max), min);
        EXPECT_EQ(Random::RangeFromDraw(top, min, max), max);
    }
    // top / 2 falls just short of the middle and maps to about -2.3e-10. Adding 1 moves the
    // comparison away from zero, where a tolerance counted in float steps would be far too tight.
    EXPECT_FLOAT_EQ(Random::RangeFromDraw(top / 2, -1.0f, 1.0f) + 1.0f, 1.0f);
}

// Reseeds on entry, so the result depends on the seed alone and not on earlier draws.
std::vector<float> Draws(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(Random::OnUnitSphere().x);
    }
    return draws;
}

TEST(Random, SeedDecidesTheSequence) {
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
    EXPECT_EQ(Draws(Random::DefaultSeed), Draws(0));
}

// Recorded runs and benchmarks replay from a seed: the generator and the integer mapping must
// never drift, on any platform.
TEST(Random, SequenceForASeedIsPinned) {
    Random::Seed(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
}

TEST(Random, ThreeChoicesComeUpEvenly) {
    Random::Seed(13);
    constexpr int Draws = 30000;
    int counts[3] = {};
    for (int i = 0; i < Draws; ++i) ++counts[Random::Range(0, 3)];
    // That is 10000 each, give or take 600. The standard deviation is about 82, so an even spread
    // stays well inside.
    for (int count : counts) EXPECT_NEAR(count, Draws / 3, Draws / 50);
}

// Uniform points have mean zero and a known mean squared length: 1/2 in a disc, 3/5 in a ball,
// 1 on a sphere. A radius drawn uniformly (not its square root) would give 1/3 in the disc.
TEST(Random, PointsAreSpreadUniformlyOverTheirShape) {
    constexpr int Draws = 20000;
    struct Shape {
        const char* name;
        glm::vec3 (*draw)();
        float meanLengthSquared;
    };
    const Shape shapes[] = {
        {"circle", [] { return glm::vec3(Random::InsideUnitCircle(), 0.0f); }, 0.5f},
        {"ball", [] { return Random::InsideUnitSphere(); }, 0.6f},
        {"sphere", [] { return Random::OnUnitSphere(); }, 1.0f},
    };
    Random::Seed(14);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        glm::dvec3 sum(0.0);
        double lengthSquaredSum = 0.0;
        for (int i = 0; i < Draws; ++i) {
            const glm::vec3 point = shape.draw();
            const float lengthSquared = glm::dot(point, point);
            ASSERT_LE(lengthSquared, 1.0f + 1e-6f);
            if (shape.meanLengthSquared == 1.0f) {
                ASSERT_NEAR(lengthSquared, 1.0f, 1e-5f);
            }
            sum += glm::dvec3(point);
            lengthSquaredSum += lengthSquared;
        }
        // The mean of 20000 points on the sphere has a standard deviation of about 0.004 per axis,
        // so 0.02 leaves ample room for chance.
        EXPECT_NEAR(sum.x / Draws, 0.0, 0.02);
        EXPECT_NEAR(sum.y / Draws, 0.0, 0.02);
        EXPECT_NEAR(sum.z / Draws, 0.0, 0.02);
        EXPECT_NEAR(lengthSquaredSum / Draws, shape.meanLengthSquared, 0.02);
    }
}

}  // namespace
