/*
 * Checks the Bezier blend of three points and the spline that runs through anchors. The spline
 * tests build their object through NewSpline, which fills the anchors before it measures, and then
 * ask for positions, progress or a shortened path. Points are compared per component within 1e-5,
 * while lengths get wider bounds.
 */
#include "train/Spline_System/Spline.h"
#include "train/Train/Bezier.h"

#include "../engine/SceneFixture.h"

#include <gtest/gtest.h>

namespace Scripts {
namespace {

using Train::Bezier;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Bezier, GetPoint_ClampsItsParameterAndBlendsTheThreePoints) {
    const glm::vec3 p0(0, 0, 0), p1(2, 4, 0), p2(6, 0, 2);
    struct Case {
        float t;
        glm::vec3 expected;
    };
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, which gives (2.5, 2, 0.5). Values outside 0
    // to 1 must land on the end points and not extrapolate.
    const Case cases[] = {
        {-0.5f, p0},
        {0.0f, p0},
        {1.0f, p2},
        {2.0f, p2},
        {0.5f, 0.25f * p0 + 0.5f * p1 + 0.25f * p2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(Bezier::GetPoint(p0, p1, p2, c.t), c.expected);
    }
    ExpectNear(Bezier::GetPoint({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.5f), {1, 0, 0});
}

class SplineTest : public engine::testing::SceneFixture {
protected:
    Spline_System::Spline& NewSpline(std::vector<Spline_System::Anchor> anchors) {
        auto& spline = Load().CreateObject("Spline").AddComponent<Spline_System::Spline>();
        spline.Anchors() = std::move(anchors);
        spline.MeasureLength();  // from the straight distance first
        spline.MeasureLength();  // then along the sampled path
        return spline;
    }
};

TEST_F(SplineTest, GetPositionAt_GivesEverySegmentAnEqualShare) {
    // Two segments of very different lengths: half the length is still the middle anchor.
    auto& spline = NewSpline({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 2}, {0, 0, 10}}, {{0, 0, 20}, {}}});
    const float length = spline.Length();
    EXPECT_NEAR(length, 20.0f, 0.1f);
    // The segments are 2 and 18 units long, yet each takes half of the distance range, so a
    // distance of 10 ends the first one at z = 2.
    ExpectNear(spline.GetPositionAt(length / 2), {0, 0, 2});
    ExpectNear(spline.GetPositionAt(0), {0, 0, 0});
    // The valid range is half open: 0 is accepted, but the full length already throws.
    EXPECT_THROW(spline.GetPositionAt(length), std::out_of_range);
    EXPECT_THROW(spline.GetPositionAt(-1.0f), std::out_of_range);
}

TEST_F(SplineTest, GetCurrentProgress_ReturnsTheDistanceOfTheLaterOfEquallyNearSamples) {
    // The whole first segment sits on the origin, so every sample of it is equally near.
    auto& spline = NewSpline({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {}}});
    const float result = spline.GetCurrentProgress({0, 0, 0});
    // Taking the first of the equal samples would return 0, so the lower bound is what proves that
    // the later one wins.
    EXPECT_GT(result, 0.4f * spline.Length());
    EXPECT_LE(result, 0.5f * spline.Length() + 1e-4f);
    EXPECT_NEAR(spline.GetCurrentProgress({0, 0, 5}), spline.Length(),
                Spline_System::Spline::StepSize);
}

TEST_F(SplineTest, RemoveFirstChunkAnchors_MeasuresAgainAndTellsListeners) {
    auto& spline = NewSpline({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 2}, {0, 0, 3}}, {{0, 0, 4}, {}}});
    int told = 0;
    // Subscribing after NewSpline keeps its two measurements out of the count.
    spline.OnLengthChanged.Subscribe([&] { ++told; });
    spline.RemoveFirstChunkAnchors();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(spline.Anchors().size(), 2u);
    EXPECT_GT(spline.Length(), 0.0f);
}

}  // namespace
}  // namespace Scripts
