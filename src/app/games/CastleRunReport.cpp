/*
 * Polls the castle scene once a frame and turns its first finished frame into one counted level in
 * the shared summary. The coins are copied before the early return, so the summary has a current
 * balance even if the run never ends. After the count, a limit may ask the application to quit,
 * and the run's JSON line uses the new total as its number.
 */
#include "app/games/CastleRunReport.h"

#include "app/RunSummary.h"
#include "castle/BooleanManager.h"
#include "castle/Melee2Controller.h"
#include "castle/SaveKeys.h"
#include "castle/SpiderEnemy.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {

void CastleRunReport::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
    _application = container.TryResolve<engine::Application>();
}

void CastleRunReport::Step() {
    ++_frames;
    _summary.money = _settings->GetInt(SaveKeys::Cash, 0);
    const auto* flags = GetScene().FindFirst<BooleanManager>();
    if (_reported || flags == nullptr || !flags->GameFinish) return;
    // Latched because GameFinish can stay set for many frames, and each would count another level.
    _reported = true;
    // The victory panel's choice: a loss wins when both pools are empty.
    const bool won = flags->CurrentHealthEnemys <= 0.0f && flags->CurrentHealthPlayers > 0.0f;
    ++_summary.levelsPlayed;
    ++(won ? _summary.won : _summary.lost);
    // Tested after the increment, so a limit of 3 quits on the third finished run.
    if (_levels && _summary.levelsPlayed >= *_levels && _application != nullptr)
        _application->Quit();
    if (!_printRuns) return;
    const nlohmann::ordered_json line = {
        {"run", _summary.levelsPlayed},
        {"level", _settings->GetInt(SaveKeys::Level, 0) + 1},
        {"result", won ? "won" : "lost"},
        {"players_pool", flags->CurrentHealthPlayers},
        {"enemies_pool", flags->CurrentHealthEnemys},
        {"followers", GetScene().FindAll<Melee2Controller>().size()},
        {"enemies", GetScene().FindAll<SpiderEnemy>().size()},
        {"frames", _frames},
    };
    std::puts(line.dump().c_str());
    // Flushed so that a reader on a pipe gets each run as it ends.
    std::fflush(stdout);
}

}  // namespace app
