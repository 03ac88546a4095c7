#include "OffscreenWindow.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

constexpr Uint32 PauseMilliseconds = 300;

void PushWindowEvent(Uint32 windowId, Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = windowId;
    SDL_PushEvent(&event);
}

// Notes every frame's real frame time; at frame `minimiseAt` it minimises the window, and a
// timer restores it a little later.
class FrameClock final : public Component {
public:
    FrameClock(std::vector<float>& frameTimes, Uint32 windowId, int minimiseAt)
        : _frameTimes(frameTimes), _windowId(windowId), _minimiseAt(minimiseAt) {}

protected:
    void Step() override {
        _frameTimes.push_back(GetTime().UnscaledDeltaTime());
        if (GetTime().FrameCount() != _minimiseAt) return;
        PushWindowEvent(_windowId, SDL_WINDOWEVENT_MINIMIZED);
        SDL_AddTimer(PauseMilliseconds, &FrameClock::Restore, &_windowId);
    }

private:
    static Uint32 Restore(Uint32, void* windowId) {
        PushWindowEvent(*static_cast<Uint32*>(windowId), SDL_WINDOWEVENT_RESTORED);
        return 0;
    }

    std::vector<float>& _frameTimes;
    Uint32 _windowId;
    int _minimiseAt;
};

// The front end on SDL's offscreen driver. The shared window stays open beside the front end's
// own, so that closing the latter leaves the GL driver loaded.
class DesktopFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error = "it did not open before";
        if (SharedWindow(error) == nullptr) GTEST_SKIP() << "no window offscreen: " << error;
        SDL_InitSubSystem(SDL_INIT_TIMER);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_TIMER); }

    DesktopFrontEnd& Open(DesktopFrontEnd::Settings settings) {
        settings.windowSize = {64, 96};
        frontEnd.emplace(std::move(settings));
        // Its context is the current one: that names its window.
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        return *frontEnd;
    }

    void Load(int minimiseAt = -1) {
        application.Scenes().Register("clock", [this, minimiseAt](Scene& scene) {
            scene.CreateObject("Clock").AddComponent<FrameClock>(frameTimes, windowId, minimiseAt);
        });
        application.Scenes().Load("clock");
    }

    ScopedEnvironment driver{"SDL_VIDEODRIVER", "offscreen"};
    TempDir temp;
    std::vector<float> frameTimes;
    Uint32 windowId = 0;
    std::optional<DesktopFrontEnd> frontEnd;
    std::unique_ptr<SettingsStore> settings = SettingsStore::InMemory();
    Application application{*settings};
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
        const FrontEnd::Result result = Open(settings).Run(application);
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
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(frontEnd->Run(application).frames, 0);
    EXPECT_TRUE(application.QuitRequested());
    EXPECT_TRUE(frameTimes.empty());
}

TEST_F(DesktopFrontEndTest, MinimisedWindow_WaitsWithoutFramesAndTheClockDoesNotJump) {
    DesktopFrontEnd::Settings settings;
    settings.limits.frames = 5;
    Open(settings);
    Load(2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(frontEnd->Run(application).frames, 5);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(wall, PauseMilliseconds / 1000.0);
    ASSERT_EQ(frameTimes.size(), 5u);
    // Real frame times at the default rate of the clock (as fast as possible) stay short across
    // the pause: the frame after it counts one frame, not the pause.
    EXPECT_LT(*std::max_element(frameTimes.begin(), frameTimes.end()), 0.1f);
    EXPECT_LT(application.GetTime().RealTime(), 0.2);
}

}  // namespace
}  // namespace engine::testing
