// The castle game's costly moments: a fight frame of 40 followers against 40 enemies, all on
// navigation agents; a road frame with the whole formation running; the navigation mesh build.
#include "castle/BooleanManager.h"
#include "castle/GameManager.h"
#include "castle/MainCharacterController.h"
#include "castle/authoring/CastleContentLoader.h"
#include "castle/authoring/CastleSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using castle::authoring::CastleContent;

// Each benchmark here starts a Run, which loads a castle scene headless from content that Content
// has read and a callback has edited, so a benchmark can shape its own level. The fight and road
// cases then play untimed frames until the wanted moment and time single frames from there; the
// mesh case times rebuilds of the unedited level's navigation mesh.
constexpr double Frame = 1.0 / 60.0;
constexpr int Crowd = 40;
constexpr int Sturdy = 100000;  // nobody dies while the frames are measured

CastleContent Content(const std::function<void(CastleContent&)>& edit) {
    CastleContent content =
        castle::authoring::LoadCastleContent(std::filesystem::path(ARCADE_CONTENT_DIR) / "castle");
    edit(content);
    return content;
}

// The scene, past its loading bar and with the run started.
struct Run {
    explicit Run(const CastleContent& content) {
        // The lambda holds its own copy of the content, since callers may pass a temporary that is
        // gone once the constructor returns.
        application.Scenes().Register("bench", [content](engine::Scene& scene) {
            castle::authoring::BuildCastleScene(scene, content);
        });
        scene = &application.Scenes().Load("bench");
        // Seven simulated seconds pass before StartGame, to get beyond the loading bar.
        Frames(60 * 7);
        scene->FindFirst<GameManager>()->StartGame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) application.RunFrame(Frame);
    }
    // Declared before the application, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    std::unique_ptr<engine::SettingsStore> settings = engine::SettingsStore::InMemory();
    engine::Application application{*settings};
    engine::Scene* scene = nullptr;
};

void BM_CastleFightFrame(benchmark::State& state) {
    Run run(Content([](CastleContent& content) {
        content.layout.roadLength = 14.0f;
        content.layout.gridColumns = 8;
        content.layout.gridRows = 6;
        castle::authoring::LevelContent level;
        const castle::authoring::EnemyKind kinds[] = {castle::authoring::EnemyKind::Spider,
                                                      castle::authoring::EnemyKind::HammerMan};
        // Ten to a row, 2.6 apart and centred on x = 0, with the two kinds alternating. Enemy 13
        // is a HammerMan in column 3 of row 1, at x = -3.9, z = 24.6.
        for (int i = 0; i < Crowd; ++i)
            level.enemies.push_back(
                {kinds[i % 2], {(i % 10 - 4.5f) * 2.6f, 0.0f, 22.0f + (i / 10) * 2.6f}});
        content.levels = {level};
        // Both sides get the same huge health, so the crowd does not thin out and later frames
        // stay comparable with earlier ones.
        for (auto& kind : content.enemies) kind.settings.CurrentHealth = Sturdy;
        for (auto& kind : content.followers) kind.settings.CurrentHealth = Sturdy;
    }));
    run.Frames(60 * 8);
    auto& flags = *run.scene->FindFirst<BooleanManager>();
    // The followers are spawned directly instead of collected on the road, then get ten seconds
    // before the fight starts and two more before timing.
    for (int i = 0; i < Crowd; ++i) flags.SpawnNormal();
    run.Frames(60 * 10);
    run.scene->FindFirst<GameManager>()->StartFight();
    run.Frames(60 * 2);
    for (auto _ : state) run.Frames(1);
}
BENCHMARK(BM_CastleFightFrame)->Unit(benchmark::kMicrosecond);

void BM_CastleRoadFrame(benchmark::State& state) {
    Run run(Content([](CastleContent& content) {
        content.layout.roadLength = 400.0f;
        castle::authoring::LevelContent level;
        // Twenty groups of two markers make the forty followers; the last pair stands at z = 30.5
        // and 31.
        for (int i = 0; i < Crowd / 2; ++i) {
            castle::authoring::RoadGroup group;
            group.markers = {{-0.6f, 0.0f, 2.0f + i * 1.5f}, {0.6f, 0.0f, 2.5f + i * 1.5f}};
            level.groups.push_back(group);
        }
        level.enemies = {{castle::authoring::EnemyKind::Spider, {0.0f, 0.0f, 20.0f}}};
        content.levels = {level};
    }));
    // The hero runs through all forty followers in about twenty seconds.
    run.Frames(60 * 22);
    // Read before the timed frames, so a result shows how many really joined.
    state.counters["formation"] =
        static_cast<double>(run.scene->FindFirst<MainCharacterController>()->Targets().size());
    for (auto _ : state) run.Frames(1);
}
BENCHMARK(BM_CastleRoadFrame)->Unit(benchmark::kMicrosecond);

void BM_CastleNavMeshBuild(benchmark::State& state) {
    const CastleContent content = Content([](CastleContent&) {});
    Run run(content);
    engine::NavMesh& mesh = run.scene->Navigation();
    for (auto _ : state) {
        // Setting the unchanged settings again marks the mesh for a rebuild, so each iteration
        // does the full work.
        mesh.SetSettings(mesh.Settings());
        benchmark::DoNotOptimize(mesh.Rebuild());
    }
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_CastleNavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
