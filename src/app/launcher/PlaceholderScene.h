#pragma once

namespace engine {
class Scene;
}

namespace app {

struct GameEntry;

// What a game shows until it exists: its title over a small lit, fogged 3D stage in its
// colour, and a "Back" button (named "BackButton") to the launcher.
void BuildPlaceholderScene(engine::Scene& scene, const GameEntry& game);

}  // namespace app
