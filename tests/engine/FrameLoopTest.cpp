/*
 * Checks how frames turn into fixed steps and clock time. A counting component records its
 * PhysicsStep calls while frames are run under different time scales and lengths.
 */
#include "SceneFixture.h"

namespace engine::testing {
namespace {

class FixedStepCounter final : public Component {
public:
    int fixedSteps = 0;
    float fixedDelta = 0.0f;

protected:
    void PhysicsStep() override {
        ++fixedSteps;
        fixedDelta = GetTime().DeltaTime();
    }
};

class FrameLoopTest : public SceneFixture {
protected:
    void SetUp() override {
        counter = &Load().CreateObject("Counter").AddComponent<FixedStepCounter>();
    }
    FixedStepCounter* counter = nullptr;
};

TEST_F(FrameLoopTest, FixedSteps_FollowScaledTimeAndStopAtTimeScaleZero) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // At scale 1, 60 default frames make 50 steps; the scale multiplies that to 100 or 25, and
    // zero gives none however many frames run.
    const Case cases[] = {{1.0f, 60, 50}, {2.0f, 60, 100}, {0.5f, 60, 25}, {0.0f, 600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Load();
        counter = &ActiveScene().CreateObject("Counter").AddComponent<FixedStepCounter>();
        Clock().SetTimeScale(c.timeScale);
        RunFrames(c.frames);
        EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
    }
    // In the last case no step ran, so the counter still has its initial value.
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.0f);
}

TEST_F(FrameLoopTest, Time_CapsLongFramesAndSumsScaledAndRealTime) {
    const double gameBefore = Clock().GameTime();
    RunFrames(1, 2.0);
    EXPECT_FLOAT_EQ(Clock().DeltaTime(), Time::MaxDeltaTime);
    EXPECT_FLOAT_EQ(Clock().UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Clock().GameTime() - gameBefore, Time::MaxDeltaTime, 1e-6);
    // Only the capped time is stepped; at 0.02 s a step, two full seconds would make 100.
    EXPECT_EQ(counter->fixedSteps, 16);
    EXPECT_FLOAT_EQ(counter->fixedDelta, Clock().FixedDeltaTime());
    EXPECT_EQ(Clock().FrameCount(), 1);

    // A negative scale is ignored and the old one stays.
    Clock().SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
