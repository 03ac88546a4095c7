/*
 * Runs a whole Application under the headless front end and checks where the run stops. A table of
 * cases sets a frame limit, a seconds limit or both, the simulated length of a frame, and the
 * frame at which the game itself may quit. One test body plays them all: it loads a scene holding
 * a single quitting component, calls Run and compares the returned totals with the case.
 */
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine::testing {
namespace {

// Asks the application to quit in the Step of frame `quitAt`.
class QuitAtFrame final : public Component {
public:
    explicit QuitAtFrame(int quitAt) : _quitAt(quitAt) {}

protected:
    void Inject(Container& container) override { _application = &container.Resolve<Application>(); }
    void Step() override {
        // The default case value -1 matches no frame; a match at 7 makes the run report 7 frames.
        if (GetTime().FrameCount() == _quitAt) _application->Quit();
    }

private:
    int _quitAt;
    Application* _application = nullptr;
};

struct LimitCase {
    const char* name;
    // An empty limit does not stop the run. With both set, the earlier one wins: {100, 0.05} at
    // 0.01 s a frame ends after 5 frames.
    FrontEnd::Limits limits;
    double frameSeconds;
    int quitAt;  // -1: the game never quits
    int expectedFrames;
};

class HeadlessFrontEndTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HeadlessFrontEndTest, RunStopsAtTheFirstLimitOrWhenTheGameQuits) {
    const LimitCase& c = GetParam();
    // Declared before the application, which is built on it, so that it is destroyed after it.
    auto settings = SettingsStore::InMemory();
    Application application(*settings);
    application.Scenes().Register("game", [&c](Scene& scene) {
        scene.CreateObject("Quitter").AddComponent<QuitAtFrame>(c.quitAt);
    });
    application.Scenes().Load("game");
    HeadlessFrontEnd frontEnd({c.limits, c.frameSeconds});
    const FrontEnd::Result result = frontEnd.Run(application);
    EXPECT_EQ(result.frames, c.expectedFrames);
    // Whole frames are simulated, so time can pass the limit: 0.105 s at 0.01 s a frame gives 11
    // frames and 0.11 s.
    EXPECT_DOUBLE_EQ(result.simulatedSeconds, c.expectedFrames * c.frameSeconds);
    EXPECT_GE(result.wallSeconds, result.firstFrameWallSeconds);
}

// A seconds limit a hair above the frames' sum, as real frame times give, stops the run there
// and not one frame later.
INSTANTIATE_TEST_SUITE_P(
    Limits, HeadlessFrontEndTest,
    ::testing::Values(LimitCase{"Frames", {3, std::nullopt}, 0.01, -1, 3},
                      LimitCase{"Seconds", {std::nullopt, 0.1}, 0.01, -1, 10},
                      LimitCase{"SecondsAHairAbove", {std::nullopt, 0.1 + 1e-12}, 0.01, -1, 10},
                      LimitCase{"SecondsBetweenFrames", {std::nullopt, 0.105}, 0.01, -1, 11},
                      LimitCase{"FramesBeforeSeconds", {4, 1.0}, 0.01, -1, 4},
                      LimitCase{"SecondsBeforeFrames", {100, 0.05}, 0.01, -1, 5},
                      LimitCase{"GameQuits", {100, std::nullopt}, 0.01, 7, 7},
                      LimitCase{"DefaultFrameTime", {2, std::nullopt}, 1.0 / 60.0, -1, 2}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::testing
