/*
 * Tests how scenes are replaced and what remains when a build or a callback throws. The fixture's
 * build function runs again whenever its scene is loaded, so builds counts those loads, and the
 * journal shows the old scene's Keeper leaving and the new one's arriving. A reload asked for
 * during a frame is carried out later, a direct Load at once.
 */
#include "SceneFixture.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Reloader final : public Component {
public:
    bool reloadNow = false;
    std::shared_ptr<const SceneLoad> asyncLoad;

protected:
    void Step() override {
        if (!reloadNow) return;
        reloadNow = false;
        // This only requests the reload, so the component's scene is still there when the call
        // returns.
        GetScene().GetContainer().Resolve<SceneManager>().ReloadActive();
    }
};

class SceneManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        Load([&](Scene& scene) {
            ++builds;
            scene.CreateObject("Keeper").AddComponent<Recorder>(journal);
            // Taken anew at every build, because the old Reloader goes with its scene.
            reloader = &scene.CreateObject("Reloader").AddComponent<Reloader>();
            scene.GetContainer().Resolve<SettingsStore>().SetInt("Builds", builds);
        });
    }
    int builds = 0;
    Reloader* reloader = nullptr;
};

TEST_F(SceneManagerTest, ReloadActive_ReplacesTheSceneAtTheEndOfTheFrame) {
    journal.clear();
    reloader->reloadNow = true;
    RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_THAT(journal, ElementsAre("Keeper:Step", "Keeper:LateStep", "Keeper:Deactivated",
                                     "Keeper:Destroyed", "Keeper:Inject", "Keeper:Created",
                                     "Keeper:Activated", "Keeper:Started"));
    EXPECT_EQ(App().Settings().GetInt("Builds"), 2);  // the store outlives scenes
}

TEST_F(SceneManagerTest, ReloadAsync_IsDoneAfterTheNextFrame) {
    const auto load = App().Scenes().ReloadActiveAsync();
    RunFrames(1);
    EXPECT_FALSE(load->IsDone());
    // After one frame the load stands at 0.9 with the build function not yet run; the second frame
    // builds the scene and completes it.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(builds, 1);
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(builds, 2);
    // An unknown name throws at the call, not at the end of the frame.
    EXPECT_THROW(App().Scenes().LoadAtEndOfFrame("nowhere"), std::invalid_argument);
}

TEST_F(SceneManagerTest, FailedBuild_SetsNothingUpAndLeavesNoSceneActive) {
    App().Scenes().Register("broken", [&](Scene& scene) {
        scene.CreateObject("Built").AddComponent<Recorder>(journal);
        throw std::runtime_error("size");
    });
    journal.clear();
    EXPECT_THROW(App().Scenes().Load("broken"), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("Keeper:Deactivated", "Keeper:Destroyed"))
        << "the half-built scene is neither injected nor set up";
    EXPECT_EQ(App().Scenes().Active(), nullptr);
    // A frame with no active scene must pass without trouble, and a later Load must still work.
    RunFrames(1);
    App().Scenes().Load("test");
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneManagerTest, TemplateThatThrows_LeavesNothingBehindAndTheSceneGoesOn) {
    const Template broken("Broken", [&](SceneObject& root) {
        root.AddComponent<Recorder>(journal);
        root.GetScene().CreateObject("Child", &root.GetTransform()).AddComponent<Recorder>(journal);
        throw std::runtime_error("half built");
    });
    const size_t objects = ActiveScene().ObjectCount();
    journal.clear();
    EXPECT_THROW(ActiveScene().Instantiate(broken), std::runtime_error);
    // Root and child are both removed, and as neither was set up, neither writes even a Destroyed
    // line.
    EXPECT_EQ(ActiveScene().ObjectCount(), objects);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Keeper:Step", "Keeper:LateStep"));
}

TEST_F(SceneManagerTest, CallbackThatThrows_IsCountedAsAFault) {
    auto& faulty = ActiveScene().CreateObject("Faulty").AddComponent<Recorder>(journal);
    faulty.onStep = [] { throw std::runtime_error("broken"); };
    const std::uint64_t before = FaultCount();
    RunFrames(2);
    // The exception neither leaves RunFrames nor keeps the component from being stepped again, so
    // two frames add two faults.
    EXPECT_EQ(FaultCount(), before + 2);
}

}  // namespace
}  // namespace engine::testing
