/*
 * Binds scene names to the functions that build them, and hooks run reporting into the two games.
 * The builders for the demo, train and castle scenes hold a reference to the caller's summary, so
 * it must stay alive for as long as one of them can be run.
 */
#include "app/SceneCatalog.h"

#include "app/RunSummary.h"
#include "app/demo/DemoScene.h"
#include "app/games/CastleAutoplay.h"
#include "app/games/CastleRunReport.h"
#include "app/games/TrainRunReport.h"
#include "app/launcher/GameEntry.h"
#include "app/launcher/LauncherScene.h"
#include "app/showcase/ShowcaseScene.h"
#include "castle/authoring/CastleSceneBuilder.h"
#include "engine/core/Application.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <string>

namespace app {

void RegisterScenes(engine::Application& application, RunSummary& summary,
                    const std::filesystem::path& contentDirectory, PlayMode mode) {
    engine::SceneManager& scenes = application.Scenes();
    scenes.Register("demo",
                    [&summary](engine::Scene& scene) { demo::BuildDemoScene(scene, summary); });
    scenes.Register(std::string(LauncherScene), BuildLauncherScene);
    scenes.Register("showcase", showcase::BuildShowcaseScene);
    Scripts::authoring::RegisterTrainScene(
        scenes, contentDirectory / "train", [&summary](engine::Scene& scene) {
            scene.CreateObject("RunReport").AddComponent<TrainRunReport>(summary);
        });
    // The mode is captured by value because the parameter is gone once RegisterScenes returns,
    // while the builder may run later. The report is added in either case, the bot only when a
    // script was given.
    castle::authoring::RegisterCastleScene(
        scenes, contentDirectory / "castle", [&summary, mode](engine::Scene& scene) {
            engine::SceneObject& report = scene.CreateObject("RunReport");
            report.AddComponent<CastleRunReport>(summary, mode.printRuns, mode.levels);
            if (mode.autoplay != nullptr) report.AddComponent<CastleAutoplay>(*mode.autoplay);
        });
}

}  // namespace app
