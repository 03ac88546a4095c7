// One frame of a battle with N zombies on a long level: 12 turrets of the three kinds on the
// train, bullets, shells, pellets and beams, the zombies' triggers, the splash and laser
// overlaps and the animators; and, in the same run, the same N bare trigger boxes riding the
// same track, as the yardstick of what the world itself costs. Run it on one core:
//   taskset -c 3 build/default/bench/train_bench --benchmark_filter=Battle
// The resident memory after the set-up is reported as the counter "rss_MB"; the hit points
// removed and the money at the end tell whether two builds played the battle alike.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Train/ChunkMovement.h"
#include "train/Units/ZombieManager.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainLayers.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Scripts;

constexpr double Frame = 1.0 / 60.0;
constexpr int MeasuredFrames = 600;  // ten seconds of battle
constexpr int TurretCount = 12;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A long level of N zombies, one a frame, that the turrets never kill and that never destroy
// the train: the crowd grows to N and stays.
authoring::TrainContent LongLevel(int zombies) {
    authoring::TrainContent content =
        authoring::LoadTrainContent(std::filesystem::path(ARCADE_CONTENT_DIR) / "train");
    auto level = std::make_shared<Levels::Level>();
    auto wave = std::make_shared<Levels::Wave>();
    Levels::SubWave crowd;
    crowd.timeBetweenZombie = 0.0f;
    crowd.zombieCount = Levels::ZombieCount(zombies * 7 / 10, zombies * 2 / 10,
                                            zombies - zombies * 7 / 10 - zombies * 2 / 10);
    wave->subWaves = {crowd};
    level->zombiesWaves = {wave};
    content.levelManager.levels = {level};
    content.train.health = 1e9f;
    for (authoring::ZombieContent* zombie :
         {&content.battle.usualZombies[0], &content.battle.usualZombies[1],
          &content.battle.fastZombie, &content.battle.bigZombie}) {
        zombie->base.health = 1000000000;
        // Barely faster than the train, so the crowd stretches from the spawn to the train.
        zombie->speed = content.train.gameSpeed * 1.04f;
    }
    content.shop.slotPositions.clear();
    for (int i = 0; i < TurretCount; ++i) {
        const float side = i % 2 == 0 ? -0.6f : 0.6f;
        content.shop.slotPositions.push_back({side, 1.95f, -2.6f + 0.45f * static_cast<float>(i)});
    }
    return content;
}

// Pistols, shotguns and lasers of each level, as stored in the slots of LongLevel.
std::vector<int> TurretLevels() {
    std::vector<int> levels;
    for (int i = 0; i < TurretCount; ++i) levels.push_back((i % 3) * 3 + (i / 3) % 3);
    return levels;
}

class World {
public:
    World(const authoring::TrainContent& content, const std::vector<int>& turretLevels)
        : _settings(engine::SettingsStore::InMemory()), _application(*_settings) {
        engine::Random::Seed(7);
        for (size_t slot = 0; slot < turretLevels.size(); ++slot)
            _settings->SetInt("weaponLevel" + std::to_string(slot), turretLevels[slot]);
        _application.Scenes().Register("bench", [content](engine::Scene& scene) {
            authoring::BuildTrainScene(scene, content);
        });
        _scene = &_application.Scenes().Load("bench");
        Run(60);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _application.RunFrame(Frame);
    }
    engine::Scene& Scene() { return *_scene; }
    template <typename T>
    T& Service() {
        return _scene->GetContainer().Resolve<T>();
    }

private:
    std::unique_ptr<engine::SettingsStore> _settings;
    engine::Application _application;
    engine::Scene* _scene = nullptr;
};

void Measure(benchmark::State& state, World& world) {
    state.counters["rss_MB"] = ResidentMegabytes();
    for (auto _ : state) world.Run(1);
}

void BM_BattleFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    World world(LongLevel(zombies), TurretLevels());
    world.Service<Game_States::GameStateManager>().ChangeState(Game_States::GameState::Battle);
    auto& manager = world.Service<Units::ZombieManager>();
    while (static_cast<int>(manager.AliveZombies().size()) < zombies) world.Run(1);
    Measure(state, world);
    state.counters["alive"] = static_cast<double>(manager.AliveZombies().size());
    // What the turrets did: equal figures from two builds say that they played alike.
    state.counters["hp_lost"] = manager.LostHp();
    state.counters["money"] = world.Service<Money_Logic::MoneyWallet>().MoneyCount();
}

// The same number of trigger boxes on the zombies' layer, riding the track from where the
// zombies start, spread along it as the crowd is.
void BM_BareMovers(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    authoring::TrainContent content = LongLevel(0);
    World world(content, {});
    world.Service<Game_States::GameStateManager>().ChangeState(Game_States::GameState::Battle);
    auto& manager = world.Service<Units::ZombieManager>();
    Levels::Chunk& chunk = *manager.GetComponent<Train::ChunkMovement>()->CurrentChunk();
    const float speed = content.train.gameSpeed;
    for (int i = 0; i < movers; ++i) {
        engine::SceneObject& mover = world.Scene().CreateObject("Mover");
        mover.SetLayer(authoring::TrainLayers::Zombie);
        const float along = 28.0f * static_cast<float>(i) / static_cast<float>(movers);
        mover.GetTransform().SetPosition(manager.GetTransform().Position() +
                                         glm::vec3(0, 0, along));
        auto& riding = mover.AddComponent<Train::ChunkMovement>();
        auto& box = mover.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({0.7f, 1.8f, 0.6f});
        riding.Init(chunk);
        riding.SetSpeed(speed);
        riding.ChangeState(true);
    }
    world.Run(1);
    Measure(state, world);
}

BENCHMARK(BM_BattleFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMovers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
