#include "support/ApplicationFixture.h"
#include "support/OffscreenWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/WindowEventBuilders.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Clock = FramePacer::Clock;
using namespace std::chrono_literals;

// How long each frame takes on the test's clock, and how long the window stays minimised on it.
constexpr Clock::duration FrameWork = 5ms;
constexpr Clock::duration Pause = 30s;
// How long in real time the window stays minimised: only long enough for frames to run if the
// front end ran them while minimised.
constexpr Uint32 RestoreAfterMilliseconds = 50;

// The clock the front end reads: it moves only when the test moves it.
struct TestClock {
    Clock::time_point now = Clock::time_point(100s);
};

// Notes every frame's real frame time and spends FrameWork on the test's clock. At frame
// `minimiseAt` it minimises the window and lets the pause pass on the test's clock; a timer
// restores the window and notes how many frames had run by then.
class FrameClock final : public Component {
public:
    FrameClock(std::vector<float>& frameTimes, TestClock& clock, Uint32 windowId, int minimiseAt)
        : _frameTimes(frameTimes), _clock(clock), _windowId(windowId), _minimiseAt(minimiseAt) {}

    int FramesWhenRestored() const { return _framesWhenRestored; }

protected:
    void Step() override {
        _frameTimes.push_back(GetTime().UnscaledDeltaTime());
        _frames = GetTime().FrameCount();
        _clock.now += FrameWork;
        if (_frames != _minimiseAt) return;
        support::PushWindowEvent(_windowId, SDL_WINDOWEVENT_MINIMIZED);
        _clock.now += Pause;
        SDL_AddTimer(RestoreAfterMilliseconds, &FrameClock::Restore, this);
    }

private:
    static Uint32 Restore(Uint32, void* self) {
        auto& clock = *static_cast<FrameClock*>(self);
        clock._framesWhenRestored = clock._frames.load();
        support::PushWindowEvent(clock._windowId, SDL_WINDOWEVENT_RESTORED);
        return 0;
    }

    std::vector<float>& _frameTimes;
    TestClock& _clock;
    Uint32 _windowId;
    int _minimiseAt;
    std::atomic<int> _frames = 0;
    std::atomic<int> _framesWhenRestored = -1;
};

// The front end on SDL's offscreen driver. The shared window stays open beside the front end's
// own, so that closing the latter leaves the GL driver loaded.
class DesktopFrontEndTest : public support::ApplicationFixture {
protected:
    void SetUp() override {
        std::string error = "it did not open before";
        if (support::SharedWindow(error) == nullptr) GTEST_SKIP() << "no window offscreen: " << error;
        SDL_InitSubSystem(SDL_INIT_TIMER);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        ApplicationFixture::TearDown();
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }

    DesktopFrontEnd& Open(DesktopFrontEnd::Settings settings) {
        settings.windowSize = {64, 96};
        settings.clock = [this] { return clock.now; };
        frontEnd.emplace(std::move(settings));
        // Its context is the current one: that names its window.
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        return *frontEnd;
    }

    void Load(int minimiseAt = -1) {
        LoadScene("clock", [this, minimiseAt](Scene& scene) {
            frameClock = &scene.CreateObject("Clock").AddComponent<FrameClock>(
                frameTimes, clock, windowId, minimiseAt);
        });
    }

    support::ScopedEnvironment driver{"SDL_VIDEODRIVER", "offscreen"};
    support::TempDir temp;
    TestClock clock;
    std::vector<float> frameTimes;
    FrameClock* frameClock = nullptr;
    Uint32 windowId = 0;
    std::optional<DesktopFrontEnd> frontEnd;
};

TEST_F(DesktopFrontEndTest, Screenshot_IsWrittenAtItsFrameWithinTheLimits) {
    struct Case {
        int frames;
        int screenshotFrame;
        bool written;
    };
    const Case cases[] = {{4, 2, true}, {4, 4, true}, {2, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames, shot at " << c.screenshotFrame);
        DesktopFrontEnd::Settings settings;
        settings.limits.frames = c.frames;
        settings.fixedDelta = 0.01;
        settings.screenshot = temp.Path() / ("shot" + std::to_string(c.screenshotFrame) + ".png");
        settings.screenshotFrame = c.screenshotFrame;
        LogCapture log;
        const FrontEnd::Result result = Open(settings).Run(App());
        EXPECT_EQ(result.frames, c.frames);
        EXPECT_NEAR(result.simulatedSeconds, c.frames * 0.01, 1e-9);
        EXPECT_EQ(frontEnd->ScreenshotWritten(), c.written);
        EXPECT_EQ(std::filesystem::exists(settings.screenshot), c.written);
        EXPECT_EQ(log.HasError("no screenshot"), !c.written);
    }
}

TEST_F(DesktopFrontEndTest, ClosingTheWindow_QuitsBeforeAnotherFrame) {
    Open({});
    Load();
    support::PushQuit();
    EXPECT_EQ(frontEnd->Run(App()).frames, 0);
    EXPECT_TRUE(App().QuitRequested());
    EXPECT_TRUE(frameTimes.empty());
}

TEST_F(DesktopFrontEndTest, MinimisedWindow_WaitsWithoutFramesAndTheClockDoesNotJump) {
    DesktopFrontEnd::Settings settings;
    settings.limits.frames = 5;
    Open(settings);
    Load(2);
    EXPECT_EQ(frontEnd->Run(App()).frames, 5);
    EXPECT_EQ(frameClock->FramesWhenRestored(), 2);
    // At the clock's default rate (as fast as possible) a frame measures the work before it; the
    // first frame, and the first after the pause, count one frame at 60 a second.
    const float work = std::chrono::duration<float>(FrameWork).count();
    const float oneFrame = 1.0f / 60.0f;
    const float expected[] = {oneFrame, work, oneFrame, work, work};
    ASSERT_EQ(frameTimes.size(), std::size(expected));
    for (size_t frame = 0; frame < frameTimes.size(); ++frame) {
        EXPECT_NEAR(frameTimes[frame], expected[frame], 1e-6f) << "frame " << frame + 1;
    }
    EXPECT_NEAR(App().GetTime().RealTime(), 2 * oneFrame + 3 * work, 1e-6);
}

}  // namespace
}  // namespace engine::testing
