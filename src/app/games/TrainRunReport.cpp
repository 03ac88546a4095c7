#include "app/games/TrainRunReport.h"

#include "app/RunSummary.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Money_Logic/MoneyWallet.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The summary's integer holds a little less than this either way; a balance past it (only a
// hand-edited store gives one) is reported at the limit rather than wrapped round.
constexpr double MoneyLimit = 9.2e18;

long long WholeMoney(float balance) {
    if (std::isnan(balance)) return 0;
    return std::llround(std::clamp(static_cast<double>(balance), -MoneyLimit, MoneyLimit));
}

}  // namespace

void TrainRunReport::Started() {
    engine::Container& services = GetScene().GetContainer();
    auto& wallet = services.Resolve<Scripts::Money_Logic::MoneyWallet>();
    const auto report = [this](float balance) { _summary.money = WholeMoney(balance); };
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
