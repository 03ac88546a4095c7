/*
 * Drives the launcher scene in process: the fixture registers the scenes, loads the launcher and
 * runs one frame, and the tests then read its labels or tap its buttons. Both tests walk the
 * app::Games table, so a game added there is covered too.
 */
#include "support/ApplicationFixture.h"

#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/launcher/GameEntry.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The launcher played headless, through the scripted pointer.
class LauncherTest : public support::ApplicationFixture {
protected:
    LauncherTest() {
        app::RegisterScenes(App(), summary, ARCADE_CONTENT_DIR);
        App().Scenes().Load(app::LauncherScene);
        RunFrames(1);
    }

    // A failed assertion returns from Tap alone, and the calling test goes on. The frames
    // afterwards let the queued tap play and the scene change take effect.
    void Tap(const std::string& buttonName) {
        const engine::SceneObject* object = ActiveScene().FindByName(buttonName);
        ASSERT_NE(object, nullptr) << buttonName;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << buttonName;
        pointer.Tap(*object->GetComponent<engine::Button>());
        RunFrames(3);
    }

    bool ShowsText(const std::string& text) {
        for (const engine::Text* label : ActiveScene().FindAll<engine::Text>()) {
            if (label->GetText() == text) return true;
        }
        return false;
    }

    app::RunSummary summary;
    engine::ScriptedInput pointer{App().GetInput()};
};

TEST_F(LauncherTest, Launcher_OffersEveryGameByTitle) {
    EXPECT_EQ(ActiveScene().Name(), app::LauncherScene);
    for (const app::GameEntry& game : app::Games) {
        EXPECT_TRUE(ShowsText(std::string(game.title))) << game.title;
    }
}

TEST_F(LauncherTest, GameButton_OpensItsGame) {
    for (const app::GameEntry& game : app::Games) {
        SCOPED_TRACE(std::string(game.scene));
        // The previous pass left a game active, so the launcher is loaded anew.
        App().Scenes().Load(app::LauncherScene);
        RunFrames(1);
        Tap(std::string(game.scene) + "Button");
        EXPECT_EQ(ActiveScene().Name(), game.scene);
    }
}

}  // namespace
