// The games' busiest window frames at 540 x 960, each played by its bot headless up to the
// moment measured; then the frames are drawn in the window:
// - the train level with the most zombies, in mid-battle, with the money of a new player: the
//   crowd catches the train and boards it, on the screen, while the turrets fire (a bot that
//   played every level before it has turrets that kill the zombies before they are in view);
// - the castle level with the most units, reached by the bot playing every level before it,
//   in mid-fight.
// It needs a display: xvfb-run -a -s '-screen 0 1280x1024x24' build/default/bench/window_bench
// See WindowScreen.h for what is measured.
#include "WindowScreen.h"

#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/bots/TrainAutoplay.h"
#include "castle/BooleanManager.h"
#include "castle/SaveKeys.h"
#include "castle/SpiderEnemy.h"
#include "castle/authoring/CastleContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"
#include "train/Weapons/Weapon.h"
#include "train/authoring/TrainContentLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
// Far more than the bots need to reach the last level of either game.
constexpr int MaxPlayedFrames = 60 * 60 * 60;
constexpr int MeasuredFrames = 180;
// The train battle is measured from the moment this many zombies are in view; the crowd takes
// the train about four seconds later.
constexpr int ZombiesInView = 4;
// The castle fight is measured once the enemies' pool has lost this share.
constexpr float FoughtShare = 0.15f;

const std::filesystem::path Content = ARCADE_CONTENT_DIR;

// The index of the largest of `items` by `size`, and that size.
template <typename Items, typename Size>
std::pair<int, int> Largest(const Items& items, Size size) {
    std::pair<int, int> best{0, -1};
    for (size_t index = 0; index < items.size(); ++index) {
        const int count = static_cast<int>(size(items[index]));
        if (count > best.second) best = {static_cast<int>(index), count};
    }
    return best;
}

std::pair<int, int> MostZombiesLevel() {
    const auto content = Scripts::authoring::LoadTrainContent(Content / "train");
    return Largest(content.levelManager.levels, [](const auto& level) {
        const auto count = level->ZombieCount();
        return count.UsualZombieCount() + count.FastZombieCount() + count.BigZombieCount();
    });
}

std::pair<int, int> MostUnitsLevel() {
    const auto content = castle::authoring::LoadCastleContent(Content / "castle");
    return Largest(content.levels, [](const castle::authoring::LevelContent& level) {
        size_t count = level.enemies.size();
        for (const auto& group : level.groups)
            count += group.markers.size() + group.weaponMarkers.size();
        return count;
    });
}

// A game played by its bot from a new player's start, in memory.
struct Played {
    Played() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::Random::Seed(1);
    }
    // Frames until `reached` holds of the active scene; false when it never did.
    bool PlayUntil(const std::function<bool(engine::Scene&)>& reached) {
        for (int frame = 0; frame < MaxPlayedFrames; ++frame) {
            engine::Scene* scene = application.Scenes().Active();
            if (scene != nullptr && reached(*scene)) return true;
            application.RunFrame(FrameSeconds);
        }
        return false;
    }
    std::unique_ptr<engine::SettingsStore> settings = engine::SettingsStore::InMemory();
    engine::Application application{*settings};
    app::RunSummary summary;
};

bench::Screen* ScreenOrSkip(benchmark::State& state) {
    std::string error = "the window did not open before";
    bench::Screen* screen = bench::SharedScreen(error);
    if (screen == nullptr) state.SkipWithError(error.c_str());
    return screen;
}

size_t AliveZombies(engine::Scene& scene) {
    return scene.GetContainer().Resolve<Scripts::Units::ZombieManager>().AliveZombies().size();
}

bool InBattle(engine::Scene& scene) {
    return scene.GetContainer().Resolve<Scripts::Game_States::GameStateManager>().CurrentState() ==
           Scripts::Game_States::GameState::Battle;
}

// Alive zombies in the main camera's picture.
int ZombiesOnScreen(engine::Scene& scene) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (camera == nullptr) return 0;
    int shown = 0;
    for (const Scripts::Units::Zombie* zombie :
         scene.GetContainer().Resolve<Scripts::Units::ZombieManager>().AliveZombies()) {
        const glm::vec3 point = camera->WorldToScreenPoint(zombie->GetTransform().Position());
        shown += point.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f &&
                 point.x <= static_cast<float>(camera->PixelWidth()) &&
                 point.y <= static_cast<float>(camera->PixelHeight());
    }
    return shown;
}

void BM_TrainBattleWindowFrame(benchmark::State& state) {
    bench::Screen* screen = ScreenOrSkip(state);
    if (screen == nullptr) return;
    const int level = MostZombiesLevel().first;
    Played game;
    game.settings->SetInt("Level", level);
    app::TrainAutoplay autoplay({});
    app::RegisterScenes(game.application, game.summary, Content, {.trainAutoplay = &autoplay, .levels = {}});
    game.application.Scenes().Load("train");
    const bool reached = game.PlayUntil([&](engine::Scene& scene) {
        return game.settings->GetInt("Level") == level && InBattle(scene) &&
               ZombiesOnScreen(scene) >= ZombiesInView;
    });
    if (!reached) {
        state.SkipWithError("the bot never reached the battle of the level with the most zombies");
        return;
    }
    engine::Scene& scene = *game.application.Scenes().Active();
    state.counters["level"] = level + 1;
    state.counters["turrets"] = static_cast<double>(scene.FindAll<Scripts::Weapons::Weapon>().size());
    state.counters["zombies"] = static_cast<double>(AliveZombies(scene));
    state.counters["on_screen"] = ZombiesOnScreen(scene);
    bench::MeasureWindowFrames(state, *screen, game.application, "train-battle");
    if (game.application.Scenes().Active() != &scene || !InBattle(scene))
        state.SkipWithError("the battle ended among the measured frames");
}
BENCHMARK(BM_TrainBattleWindowFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_CastleFightWindowFrame(benchmark::State& state) {
    bench::Screen* screen = ScreenOrSkip(state);
    if (screen == nullptr) return;
    const auto [level, units] = MostUnitsLevel();
    Played game;
    engine::ScriptedInput bot(game.application.GetInput());
    app::RegisterScenes(game.application, game.summary, Content, {.castleAutoplay = &bot, .levels = {}});
    game.application.Scenes().Load("castle");
    const bool reached = game.PlayUntil([&](engine::Scene& scene) {
        const BooleanManager* flags = scene.FindFirst<BooleanManager>();
        return game.settings->GetInt(SaveKeys::Level) == level && flags != nullptr &&
               !flags->GameFinish && flags->TotalEnemys > 0.0f &&
               flags->CurrentHealthEnemys <= (1.0f - FoughtShare) * flags->TotalEnemys;
    });
    if (!reached) {
        state.SkipWithError("the bot never reached the fight of the level with the most units");
        return;
    }
    engine::Scene& scene = *game.application.Scenes().Active();
    state.counters["level"] = level + 1;
    state.counters["units"] = units;
    state.counters["enemies"] = static_cast<double>(scene.FindAll<SpiderEnemy>().size());
    bench::MeasureWindowFrames(state, *screen, game.application, "castle-fight");
    if (game.application.Scenes().Active() != &scene || scene.FindFirst<BooleanManager>()->GameFinish)
        state.SkipWithError("the fight ended");
}
BENCHMARK(BM_CastleFightWindowFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
