/*
 * Lays out the launcher's canvas from top to bottom, then adds a button for each entry of the
 * Games table, so a new entry there gets its button with no change here. A click asks the scene
 * manager for the scene named in that entry.
 */
#include "app/launcher/LauncherScene.h"

#include "app/launcher/GameEntry.h"
#include "engine/build/Widgets.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

#include <string>

namespace app {
namespace {

constexpr engine::Color Background{0.10f, 0.12f, 0.20f, 1.0f};
constexpr engine::Color TitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color CaptionColor{0.70f, 0.74f, 0.84f, 1.0f};
constexpr glm::vec2 ButtonSize{820.0f, 300.0f};
// The first button's centre, and the step down to the next.
constexpr glm::vec2 FirstButton{0.0f, 100.0f};
// The centres fall at y = 100 and y = -300; with buttons 300 high, this leaves a gap of 100
// between them.
constexpr glm::vec2 ButtonStep{0.0f, -400.0f};

}  // namespace

void BuildLauncherScene(engine::Scene& scene) {
    engine::SceneManager& scenes = scene.GetContainer().Resolve<engine::Application>().Scenes();
    engine::SceneObject& canvas = engine::build::CanvasObject(scene);
    engine::build::Backdrop(canvas, Background);
    engine::build::Label(canvas, "Label", "arcade", {0.0f, 640.0f}, {1000.0f, 180.0f},
                         {130.0f, TitleColor});
    engine::build::Label(canvas, "Label", "Pick a game", {0.0f, 500.0f}, {1000.0f, 90.0f},
                         {56.0f, CaptionColor});
    glm::vec2 position = FirstButton;
    for (const GameEntry& game : Games) {
        // An owned copy, since the click handler runs long after this loop and keeps the name by
        // value.
        const std::string sceneName(game.scene);
        engine::Button& button =
            engine::build::TextButton(canvas, sceneName + "Button", std::string(game.title),
                                      position, ButtonSize, {game.color, MenuButtonFontSize, true});
        // The load waits for the end of the frame, so the scene isn't replaced in the middle of
        // its own button's click.
        button.Clicked.Subscribe(button,
                                 [&scenes, sceneName] { scenes.LoadAtEndOfFrame(sceneName); });
        position += ButtonStep;
    }
}

}  // namespace app
