/*
 * Plays the shipped castle content twice on one settings file and checks that the second run shows
 * what the first one left behind. Launch bundles the store, the application and the pointer of one
 * run. The first lives in an inner scope, so it has closed the file before the second opens it.
 * Objects are found by name, buttons are tapped through the pointer, and time passes only in
 * frames of a 60th of a second.
 */
#include "support/TempDir.h"
#include "CastleSceneFixture.h"

#include "castle/ControllerFinish.h"
#include "castle/SettingPanel.h"
#include "castle/SpineController.h"
#include "castle/authoring/CastleContentLoader.h"
#include "castle/authoring/CastleSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

namespace castle {
namespace {

// One launch of the game: the settings store opened from its file, the castle scene built from
// the shipped content, played through the pointer; closing it closes the store.
class Launch final {
public:
    explicit Launch(const std::filesystem::path& store)
        : _settings(engine::SettingsStore::Open(store)), _application(*_settings) {
        authoring::RegisterCastleScene(_application.Scenes(), testing::CastleContentDirectory());
        _application.Scenes().Load(authoring::CastleSceneName);
    }
    ~Launch() {
        // Swaps the castle scene for an empty one while the store, the application and its input
        // still exist; the members are destroyed only after this body.
        _application.Scenes().Register("empty", [](engine::Scene&) {});
        _application.Scenes().Load("empty");
    }

    engine::Scene& Active() { return *_application.Scenes().Active(); }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 20.5 seconds are 1230 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            _application.RunFrame(1.0 / 60.0);
    }
    bool RunUntilShown(const std::string& name) {
        // Gives up after 600 frames, ten simulated seconds. The check comes before the step, so an
        // object already shown costs no frame.
        for (int frame = 0; frame < 600; ++frame) {
            engine::SceneObject* object = Find(name);
            if (object != nullptr && object->ActiveInHierarchy()) return true;
            _application.RunFrame(1.0 / 60.0);
        }
        return false;
    }
    void Tap(const std::string& name) {
        // The name must exist and carry a button, as neither lookup is checked here; tests wait
        // with RunUntilShown where a panel has yet to appear.
        _pointer.Tap(*Find(name)->GetComponent<engine::Button>());
        while (!_pointer.Idle()) _application.RunFrame(1.0 / 60.0);
        // One more frame after the pointer is idle, for whatever the release set off.
        _application.RunFrame(1.0 / 60.0);
    }
    // Goes depth first through the roots in order and returns the first match. Inactive objects
    // are not skipped, so being found does not mean being shown.
    engine::SceneObject* Find(const std::string& name) {
        for (engine::Transform* root : Active().Roots())
            if (engine::SceneObject* found = Search(*root, name)) return found;
        return nullptr;
    }
    std::string TextOf(const std::string& name) {
        return Find(name)->GetComponent<engine::Text>()->GetText();
    }
    engine::SettingsStore& Settings() { return *_settings; }

private:
    static engine::SceneObject* Search(engine::Transform& node, const std::string& name) {
        if (node.Object().Name() == name) return &node.Object();
        for (engine::Transform* child : node.Children())
            if (engine::SceneObject* found = Search(*child, name)) return found;
        return nullptr;
    }

    // The order of these members matters: the application is built on the store and the pointer on
    // the application's input, and they are destroyed in reverse.
    std::unique_ptr<engine::SettingsStore> _settings;
    engine::Application _application;
    engine::ScriptedInput _pointer{_application.GetInput()};
};

TEST(Restart, CoinsLevelSwitchesAndTheWheelsCountdownSurviveARestart) {
    // Declared before both launches, so the directory outlasts each store opened in it.
    const support::TempDir data;
    const std::filesystem::path store = data.Path() / "settings.db";
    engine::Random::Seed(1);
    {
        Launch first(store);
        // Play only ever stores the time left of a countdown that set-up read from the store,
        // so the run starts from one stored by an earlier launch.
        first.Settings().SetString("FirstSpine", "Done");
        // These values go in before the first frame has run, so the scene finds them when it
        // starts stepping.
        first.Settings().SetInt("SpineDone", 0);
        first.Settings().SetFloat("currentTime", 200.0f);
        ASSERT_TRUE(first.RunUntilShown("SpinButton"));
        auto* flags = first.Active().FindFirst<BooleanManager>();
        flags->CurrentHealthEnemys = 0.0f;
        flags->CurrentHealthPlayers = 30.0f;
        flags->GameFinish = true;
        ASSERT_TRUE(first.RunUntilShown("NoThanksButton"));
        first.Tap("NoThanksButton");
        EXPECT_EQ(first.Settings().GetInt("CASH"), 300);
        ASSERT_TRUE(first.RunUntilShown("SettingsButton"));
        first.Tap("SettingsButton");
        // One tap each turns music off and vibration on, the opposite of a fresh install. The
        // second launch therefore cannot pass by falling back to its start values.
        first.Tap("MusicToggle");
        first.Tap("VibrationToggle");
        first.Tap("CloseButton");  // the settings panel's, the first of that name
        first.Tap("SpinButton");
        // The run covers 20 whole seconds of the countdown, so 200 becomes 180, shown as 03:00.
        // The extra half second keeps the check away from the moment a second ticks over.
        first.RunSeconds(20.5);
        EXPECT_EQ(first.TextOf("ButtonFreeIn"), "FREE IN 03:00");
    }
    Launch second(store);
    ASSERT_TRUE(second.RunUntilShown("SpinButton"));
    EXPECT_EQ(second.TextOf("MoneyUI"), "300");
    EXPECT_EQ(second.TextOf("LevelUI"), "LEVEL 2");
    second.Tap("SettingsButton");
    const auto* panel = second.Active().FindFirst<SettingPanel>();
    EXPECT_FALSE(panel->Music());
    EXPECT_TRUE(panel->Vibration());
    second.Tap("CloseButton");
    second.Tap("SpinButton");
    // Read straight after the panel opens, so it must still be the 180 that the first launch
    // reached.
    EXPECT_FLOAT_EQ(second.Active().FindFirst<SpineController>()->TotalTime(), 180.0f);
    EXPECT_EQ(second.TextOf("ButtonFreeIn"), "FREE IN 03:00");
}

}  // namespace
}  // namespace castle
