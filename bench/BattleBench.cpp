// One frame of a battle with N zombies on a long level: 12 turrets of the three kinds on the
// train, bullets, shells, pellets and beams, the zombies' triggers, the splash and laser
// overlaps and the animators; and, in the same run, the world without the zombies (the same N
// trigger boxes riding the same track, 12 turrets scanning them), as the yardstick of what the
// world itself costs. Run it on one core:
//   taskset -c 3 build/default/bench/train_bench --benchmark_filter=Battle
// The resident memory after the set-up is reported as the counter "rss_MB"; the hit points
// removed and the money at the end tell whether two builds played the battle alike, and the hits
// a measured frame how hard the crowd was fought. "host_load_ns" is how long a read that misses
// the core's own cache took right after the frames: the large crowds live in the cache that the
// host's other machines share, so their frames are only comparable at similar figures.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Helpers/YawTurn.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/Units/ZombieManager.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainLayers.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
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

// Barely faster than the train, so the crowd stretches from the spawn to the train.
float CrowdSpeed(const authoring::TrainContent& content) {
    return content.train.gameSpeed * 1.04f;
}

// Every crowd leaves the spawn over the same frames, the largest one a frame, so that each
// stretches over the same stretch of track, its front as far into the turrets' reach: only its
// density grows with N.
constexpr int SpawnFrames = 5000;

int FramesBetweenZombies(int zombies) {
    return std::max(1, SpawnFrames / std::max(zombies, 1));
}

float TimeBetweenZombies(int zombies) {
    return static_cast<float>(Frame) * static_cast<float>(FramesBetweenZombies(zombies));
}

Levels::ZombieCount CrowdOf(int zombies) {
    return Levels::ZombieCount(zombies * 7 / 10, zombies * 2 / 10,
                               zombies - zombies * 7 / 10 - zombies * 2 / 10);
}

// A long level of N zombies that the turrets never kill and that never destroy the train: the
// crowd grows to N and stays.
authoring::TrainContent LongLevel(int zombies) {
    authoring::TrainContent content =
        authoring::LoadTrainContent(std::filesystem::path(ARCADE_CONTENT_DIR) / "train");
    auto level = std::make_shared<Levels::Level>();
    auto wave = std::make_shared<Levels::Wave>();
    Levels::SubWave crowd;
    crowd.timeBetweenZombie = TimeBetweenZombies(zombies);
    crowd.zombieCount = CrowdOf(zombies);
    wave->subWaves = {crowd};
    level->zombiesWaves = {wave};
    content.levelManager.levels = {level};
    content.train.health = 1e9f;
    for (authoring::ZombieContent* zombie :
         {&content.battle.usualZombies[0], &content.battle.usualZombies[1],
          &content.battle.fastZombie, &content.battle.bigZombie}) {
        zombie->base.health = 1000000000;
        zombie->speed = CrowdSpeed(content);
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

// Nanoseconds a read takes along a random cycle through 16 MB, each read waiting for the last:
// far more than a core's own cache, within the shared one when the host is quiet.
double HostLoadNanoseconds() {
    struct alignas(64) Node {
        std::uint32_t next;
    };
    constexpr std::uint32_t Nodes = (16u << 20) / sizeof(Node);
    constexpr int Reads = 1 << 20;
    std::vector<std::uint32_t> order(Nodes);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<Node> cycle(Nodes);
    for (std::uint32_t i = 0; i < Nodes; ++i) cycle[order[i]].next = order[(i + 1) % Nodes];
    std::uint32_t at = order[0];
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Reads; ++i) at = cycle[at].next;
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(at);
    return spent.count() / Reads;
}

void Measure(benchmark::State& state, World& world) {
    state.counters["rss_MB"] = ResidentMegabytes();
    for (auto _ : state) world.Run(1);
    state.counters["host_load_ns"] = HostLoadNanoseconds();
}

void BM_BattleFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    World world(LongLevel(zombies), TurretLevels());
    world.Service<Game_States::GameStateManager>().ChangeState(Game_States::GameState::Battle);
    auto& manager = world.Service<Units::ZombieManager>();
    while (static_cast<int>(manager.AliveZombies().size()) < zombies) world.Run(1);
    double hits = 0;
    manager.OnHpChanged.Subscribe([&hits] { ++hits; });
    Measure(state, world);
    state.counters["alive"] = static_cast<double>(manager.AliveZombies().size());
    // How hard the crowd is fought: the cost of a frame is the crowd's plus the hits'.
    state.counters["hits_per_frame"] = hits / static_cast<double>(state.iterations());
    // What the turrets did: equal figures from two builds say that they played alike.
    state.counters["hp_lost"] = manager.LostHp();
    state.counters["money"] = world.Service<Money_Logic::MoneyWallet>().MoneyCount();
}

// The yardstick: the world of the battle without its zombies. Trigger boxes on the zombies'
// layer leave the zombie manager as often as the zombies do and ride the very track that the
// crowd rides, at the zombies' speed, so they stretch and turn over it as the crowd does; 12
// turrets on the train look for the nearest box every frame and turn to face it.
class BareWorld final : public engine::Component {
public:
    BareWorld(int movers, const authoring::TrainContent& content)
        : _movers(movers), _content(content) {}

    int Movers() const { return static_cast<int>(_riders.size()); }

protected:
    // At once, as the zombie manager spawns its first zombie when the battle begins.
    void Created() override {
        _container = &GetScene().CreateObject("Movers").GetTransform();
        engine::Transform& train = GetScene().GetContainer().Resolve<Train::Train>().GetTransform();
        for (const glm::vec3& slot : _content.shop.slotPositions) {
            engine::Transform& turret = GetScene().CreateObject("Turret", &train).GetTransform();
            turret.SetLocalPosition(slot);
            _turrets.push_back(&turret);
        }
        StartRoutine(SpawnAll());
    }

    void Step() override { Scan(); }

private:
    // The crowd's spawns, with the zombie manager's draws from the random stream in its order
    // (the kind, the look of a usual zombie, the offset): the track ahead is drawn from the same
    // stream, so the movers ride the very track that the crowd rides, over the same curves.
    engine::Routine SpawnAll() {
        const Levels::ZombieCount count = CrowdOf(_movers);
        std::array<std::int32_t, 3> left{count.UsualZombieCount(), count.FastZombieCount(),
                                         count.BigZombieCount()};
        const int usualLooks = static_cast<int>(_content.battle.usualZombies.size());
        for (int i = 0; i < _movers; ++i) {
            if (Units::ZombieManager::DrawKind(left) == Units::ZombieType::Usual)
                engine::Random::Range(0, usualLooks);
            Spawn();
            co_await engine::WaitSeconds{TimeBetweenZombies(_movers)};
        }
    }

    void Spawn() {
        const engine::Transform& manager = GetTransform();
        engine::SceneObject& mover = GetScene().CreateObject("Mover", _container);
        mover.SetLayer(authoring::TrainLayers::Zombie);
        mover.GetTransform().SetPositionAndRotation(manager.Position(), manager.Rotation());
        auto& riding = mover.AddComponent<Train::ChunkMovement>();
        auto& box = mover.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({0.7f, 1.8f, 0.6f});
        box.SetCenter({engine::Random::Range(_content.battle.spreadFrom, _content.battle.spreadTo),
                       0.9f, 0.0f});
        riding.Init(GetComponent<Train::ChunkMovement>()->CurrentPath());
        riding.SetSpeed(CrowdSpeed(_content));
        riding.ChangeState(true);
        _riders.push_back(&mover.GetTransform());
    }

    // One read of every box a frame, then a pass over the positions for each turret.
    void Scan() {
        _positions.clear();
        for (const engine::Transform* rider : _riders) _positions.push_back(rider->Position());
        for (engine::Transform* turret : _turrets) {
            const glm::vec3 from = turret->Position();
            float nearest = std::numeric_limits<float>::infinity();
            glm::vec3 target = from;
            for (const glm::vec3& position : _positions) {
                const glm::vec3 offset = position - from;
                const float squared = glm::dot(offset, offset);
                if (squared < nearest) {
                    nearest = squared;
                    target = position;
                }
            }
            if (target != from)
                Helpers::TurnToYaw(*turret, Helpers::YawOf(target - from), GetTime().DeltaTime());
        }
    }

    int _movers;
    const authoring::TrainContent& _content;
    engine::Transform* _container = nullptr;
    std::vector<engine::Transform*> _turrets;
    std::vector<engine::Transform*> _riders;
    std::vector<glm::vec3> _positions;
};

void BM_BareMovers(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    const authoring::TrainContent content = LongLevel(0);
    World world(content, {});
    world.Service<Game_States::GameStateManager>().ChangeState(Game_States::GameState::Battle);
    auto& manager = world.Service<Units::ZombieManager>();
    const auto& bare = manager.GetObject().AddComponent<BareWorld>(movers, content);
    while (bare.Movers() < movers) world.Run(1);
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
