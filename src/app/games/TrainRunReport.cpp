#include "app/games/TrainRunReport.h"

#include "app/RunSummary.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Money_Logic/MoneyWallet.h"

#include <cmath>

namespace app {

void TrainRunReport::Started() {
    engine::Container& services = GetScene().GetContainer();
    auto& wallet = services.Resolve<Scripts::Money_Logic::MoneyWallet>();
    const auto report = [this](double balance) { _summary.money = std::llround(balance); };
    report(wallet.MoneyCount());
    wallet.MoneyCountChanged.Subscribe(*this, report);
    auto& states = services.Resolve<Scripts::Game_States::GameStateManager>();
    states.Victory.Subscribe(*this, [this] {
        ++_summary.levelsPlayed;
        ++_summary.won;
    });
    states.Fail.Subscribe(*this, [this] {
        ++_summary.levelsPlayed;
        ++_summary.lost;
    });
}

}  // namespace app
