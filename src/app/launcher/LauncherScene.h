#pragma once

namespace engine {
class Scene;
}

namespace app {

// The launcher: a title and one large button for each game, which opens that game's scene.
// Built from the engine's widgets only, so it works headless and tests press its buttons.
// The buttons are named "<scene>Button" ("trainButton", "castleButton").
void BuildLauncherScene(engine::Scene& scene);

}  // namespace app
