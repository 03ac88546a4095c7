/*
 * Runs the demo's rounds as a coroutine, taking coins from the pool at intervals and then waiting
 * for the bank's balance to show that they have landed. The run summary follows the bank through
 * its change event, and the application quits after the last round.
 */
#include "app/demo/CoinSpawner.h"

#include "app/RunSummary.h"
#include "app/demo/Coin.h"
#include "app/demo/CoinBank.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/pool/ObjectPool.h"
#include "engine/util/Random.h"

namespace app::demo {

void CoinSpawner::Inject(engine::Container& container) {
    _application = &container.Resolve<engine::Application>();
    _pool = &container.Resolve<engine::ObjectPool>();
    _bank = &container.Resolve<CoinBank>();
}

void CoinSpawner::Started() {
    // The event comes only with a deposit, so the starting balance is copied here.
    _summary.money = _bank->Money();
    _bank->MoneyChanged.Subscribe(*this, [this](long long money) { _summary.money = money; });
    StartRoutine(PlayRounds());
}

engine::Routine CoinSpawner::PlayRounds() {
    for (int round = 0; round < Rounds; ++round) {
        // Taken before the first throw, since early coins land while later ones are still being
        // thrown: from 25 the round waits for 35.
        const long long target = _bank->Money() + CoinsPerRound;
        for (int coin = 0; coin < CoinsPerRound; ++coin) {
            const glm::vec3 from(engine::Random::Range(-3.0f, 3.0f), 0.0f, 6.0f);
            _pool->Get(Coin::PoolName, GetTransform().Position() + from, glm::quat(1, 0, 0, 0));
            co_await engine::WaitSeconds{SecondsBetweenCoins};
        }
        co_await engine::WaitUntil{[this, target] { return _bank->Money() >= target; }};
        ++_summary.levelsPlayed;
        ++_summary.won;
    }
    _application->Quit();
}

}  // namespace app::demo
