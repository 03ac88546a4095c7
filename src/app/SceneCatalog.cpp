#include "app/SceneCatalog.h"

#include "app/RunSummary.h"
#include "app/demo/DemoScene.h"
#include "app/launcher/GameEntry.h"
#include "app/launcher/LauncherScene.h"
#include "app/launcher/PlaceholderScene.h"
#include "engine/core/Application.h"

#include <string>

namespace app {

void RegisterScenes(engine::Application& application, RunSummary& summary) {
    engine::SceneManager& scenes = application.Scenes();
    scenes.Register("demo", [&summary](engine::Scene& scene) { demo::BuildDemoScene(scene, summary); });
    scenes.Register(std::string(LauncherScene), BuildLauncherScene);
    for (const GameEntry& game : Games) {
        scenes.Register(std::string(game.scene),
                        [&game](engine::Scene& scene) { BuildPlaceholderScene(scene, game); });
    }
}

}  // namespace app
