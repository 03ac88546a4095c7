#pragma once

#include "engine/core/Component.h"

namespace engine {
class Application;
class ObjectPool;
}  // namespace engine

namespace app {
struct RunSummary;
}

namespace app::demo {

class CoinBank;

// Plays rounds: throws a round's coins one by one, waits until the bank holds them all, counts
// the round as won, and after the last round ends the run.
class CoinSpawner final : public engine::Component {
public:
    static constexpr int Rounds = 3;
    static constexpr int CoinsPerRound = 10;
    static constexpr float SecondsBetweenCoins = 0.1f;

    explicit CoinSpawner(RunSummary& summary) : _summary(summary) {}

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    engine::Routine PlayRounds();

    RunSummary& _summary;
    engine::Application* _application = nullptr;
    engine::ObjectPool* _pool = nullptr;
    CoinBank* _bank = nullptr;
};

}  // namespace app::demo
