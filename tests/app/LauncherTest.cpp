#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/launcher/GameEntry.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The launcher played headless, through the scripted pointer.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        app::RegisterScenes(application, summary, ARCADE_CONTENT_DIR);
        application.Scenes().Load(app::LauncherScene);
        RunFrames(1);
    }

    engine::Scene& Active() { return *application.Scenes().Active(); }

    void Tap(const std::string& buttonName) {
        const engine::SceneObject* object = Active().FindByName(buttonName);
        ASSERT_NE(object, nullptr) << buttonName;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << buttonName;
        pointer.Tap(*object->GetComponent<engine::Button>());
        RunFrames(3);
    }

    bool ShowsText(const std::string& text) {
        for (const engine::Text* label : Active().FindAll<engine::Text>()) {
            if (label->GetText() == text) return true;
        }
        return false;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) application.RunFrame(1.0 / 60.0);
    }

    app::RunSummary summary;
    std::unique_ptr<engine::SettingsStore> settings = engine::SettingsStore::InMemory();
    engine::Application application{*settings};
    engine::ScriptedInput pointer{application.GetInput()};
};

TEST_F(LauncherTest, Launcher_OffersEveryGameByTitle) {
    EXPECT_EQ(Active().Name(), app::LauncherScene);
    for (const app::GameEntry& game : app::Games) {
        EXPECT_TRUE(ShowsText(std::string(game.title))) << game.title;
    }
}

TEST_F(LauncherTest, GameButton_OpensItsGame) {
    for (const app::GameEntry& game : app::Games) {
        SCOPED_TRACE(std::string(game.scene));
        application.Scenes().Load(app::LauncherScene);
        RunFrames(1);
        Tap(std::string(game.scene) + "Button");
        EXPECT_EQ(Active().Name(), game.scene);
    }
}

}  // namespace
