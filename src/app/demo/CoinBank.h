#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace engine {
class SettingsStore;
}

namespace app::demo {

// Holds the demo's money and keeps it in the settings store, so it grows from run to run.
class CoinBank final : public engine::Component {
public:
    static constexpr const char* MoneyKey = "DemoMoney";

    engine::Event<CoinBank, long long> MoneyChanged;

    long long Money() const { return _money; }
    void Deposit(long long amount);

protected:
    void Inject(engine::Container& container) override;
    void Created() override;

private:
    engine::SettingsStore* _settings = nullptr;
    long long _money = 0;
};

}  // namespace app::demo
