#include "SceneFixture.h"

#include "engine/core/SceneManager.h"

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
        GetScene().GetContainer().Resolve<SceneManager>().ReloadActive();
    }
};

class SceneManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        Load([&](Scene& scene) {
            ++builds;
            scene.CreateObject("Keeper").AddComponent<Recorder>(journal);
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
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(builds, 1);
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(builds, 2);
    EXPECT_THROW(App().Scenes().LoadAtEndOfFrame("nowhere"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
