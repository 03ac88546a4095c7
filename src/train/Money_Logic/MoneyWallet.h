#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <cstdint>

namespace engine {
class SettingsStore;
}

namespace Scripts::Money_Logic {

// The player's balance, announced on every change and saved at once. The balance is a double,
// exact for every whole amount up to 2^53, so a price of 1 or an income of 1 still counts on a
// balance far above a float's 2^24. It is saved twice: exactly under ExactSaveKey, and as the
// float under SaveKey, which older builds read and write.
class MoneyWallet final : public engine::Component {
public:
    static constexpr const char* SaveKey = "Money";
    static constexpr const char* ExactSaveKey = "MoneyExact";

    struct Settings {
        float moneyCount{};  // a new player's balance
    };

    explicit MoneyWallet(const Settings& settings) : _moneyCount(settings.moneyCount) {}

    engine::Event<MoneyWallet, double> MoneyCountChanged;

    double MoneyCount() const { return _moneyCount; }
    void Add(float addAmount);
    // Does not check the balance: buyers ask first.
    void Get(std::int32_t getAmount);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    double Load() const;
    void Changed();

    engine::SettingsStore* _settings = nullptr;
    double _moneyCount;
};

}  // namespace Scripts::Money_Logic
