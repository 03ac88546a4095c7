#include "app/SceneCatalog.h"

#include "app/RunSummary.h"
#include "app/demo/DemoScene.h"
#include "app/games/TrainRunReport.h"
#include "app/launcher/GameEntry.h"
#include "app/launcher/LauncherScene.h"
#include "app/launcher/PlaceholderScene.h"
#include "app/showcase/ShowcaseScene.h"
#include "engine/core/Application.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <string>

namespace app {

void RegisterScenes(engine::Application& application, RunSummary& summary,
                    const std::filesystem::path& contentDirectory) {
    engine::SceneManager& scenes = application.Scenes();
    scenes.Register("demo",
                    [&summary](engine::Scene& scene) { demo::BuildDemoScene(scene, summary); });
    scenes.Register(std::string(LauncherScene), BuildLauncherScene);
    scenes.Register("showcase", showcase::BuildShowcaseScene);
    Scripts::authoring::RegisterTrainScene(
        scenes, contentDirectory / "train", [&summary](engine::Scene& scene) {
            scene.CreateObject("RunReport").AddComponent<TrainRunReport>(summary);
        });
    for (const GameEntry& game : Games) {
        if (scenes.Has(game.scene)) continue;
        scenes.Register(std::string(game.scene),
                        [&game](engine::Scene& scene) { BuildPlaceholderScene(scene, game); });
    }
}

}  // namespace app
