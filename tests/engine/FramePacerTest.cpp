#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr double Tolerance = 1e-6;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class FramePacerTest : public ::testing::Test {
protected:
    // An arbitrary start, away from the clock's epoch.
    const Clock::time_point start = Clock::time_point(100s);
    FramePacer pacer;
};

TEST_F(FramePacerTest, Steady_WaitsOutTheRestOfEachPeriodAndMeasuresRealFrameTimes) {
    pacer.SetTargetFrameRate(50);
    EXPECT_NEAR(pacer.BeginFrame(start), 0.020, Tolerance);  // the first frame counts one period
    EXPECT_NEAR(Milliseconds(pacer.WaitBeforeNextFrame(start + 5ms)), 15.0, 1e-3);
    // The frame began 1 ms after it was due: the schedule keeps its cadence.
    EXPECT_NEAR(pacer.BeginFrame(start + 21ms), 0.021, Tolerance);
    EXPECT_NEAR(Milliseconds(pacer.WaitBeforeNextFrame(start + 30ms)), 10.0, 1e-3);
    EXPECT_EQ(pacer.WaitBeforeNextFrame(start + 45ms), Clock::duration::zero());
}

TEST_F(FramePacerTest, LateFrame_MovesTheScheduleOnInsteadOfCatchingUp) {
    pacer.SetTargetFrameRate(50);
    pacer.BeginFrame(start);
    // Due at 20 ms, begun at 100 ms: the next is due a period after it, not at once.
    EXPECT_NEAR(pacer.BeginFrame(start + 100ms), 0.100, Tolerance);
    EXPECT_NEAR(Milliseconds(pacer.WaitBeforeNextFrame(start + 100ms)), 20.0, 1e-3);
}

TEST_F(FramePacerTest, Restart_CountsOnePeriodInsteadOfThePause) {
    pacer.SetTargetFrameRate(60);
    pacer.BeginFrame(start);
    pacer.Restart();
    EXPECT_NEAR(pacer.BeginFrame(start + 30s), 1.0 / 60.0, Tolerance);
    EXPECT_NEAR(Milliseconds(pacer.WaitBeforeNextFrame(start + 30s)), 1000.0 / 60.0, 1e-3);
}

TEST_F(FramePacerTest, Unpaced_NeverWaitsAndStillMeasures) {
    for (int rate : {0, -1}) {
        SCOPED_TRACE(rate);
        pacer.SetTargetFrameRate(rate);
        pacer.BeginFrame(start);
        EXPECT_EQ(pacer.WaitBeforeNextFrame(start), Clock::duration::zero());
        EXPECT_NEAR(pacer.BeginFrame(start + 3ms), 0.003, Tolerance);
    }
}

}  // namespace
}  // namespace engine
