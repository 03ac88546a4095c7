#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <cstdint>

namespace engine {
class SettingsStore;
}

namespace Scripts::Money_Logic {

// The player's balance, announced on every change and saved at once.
class MoneyWallet final : public engine::Component {
public:
    static constexpr const char* SaveKey = "Money";

    struct Settings {
        float moneyCount{};  // a new player's balance
    };

    explicit MoneyWallet(const Settings& settings) : _moneyCount(settings.moneyCount) {}

    engine::Event<MoneyWallet, float> MoneyCountChanged;

    float MoneyCount() const { return _moneyCount; }
    void Add(float addAmount);
    // Does not check the balance: buyers ask first.
    void Get(std::int32_t getAmount);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    void Changed();

    engine::SettingsStore* _settings = nullptr;
    float _moneyCount;
};

}  // namespace Scripts::Money_Logic
