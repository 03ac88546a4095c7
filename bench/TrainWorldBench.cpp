// One frame of the train game's world before zombies and turrets: the train and the zombie
// group riding three chunks, the windows, the camera rig, the trigger contacts.
#include "engine/core/Application.h"
#include "engine/prefs/SettingsStore.h"
#include "train/Game_States/GameStateManager.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TrainWorldFrame(benchmark::State& state) {
    auto settings = engine::SettingsStore::InMemory();
    engine::Application application(*settings);
    Scripts::authoring::RegisterTrainScene(application.Scenes(), std::filesystem::path(ARCADE_CONTENT_DIR) / "train");
    engine::Scene& scene = application.Scenes().Load(Scripts::authoring::TrainSceneName);
    for (int i = 0; i < 60; ++i) application.RunFrame(1.0 / 60.0);
    scene.GetContainer().Resolve<Scripts::Game_States::GameStateManager>().ChangeState(
        Scripts::Game_States::GameState::Battle);
    for (auto _ : state) application.RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_TrainWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
