#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "train/UI/Buttons/ButtonBuyState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class SettingsStore;
class Text;
}  // namespace engine
namespace Scripts::Money_Logic {
class MoneyWallet;
}

namespace Scripts::UI::Buttons {

// A shop button: a level that counts the purchases and is stored under its key, a price that
// grows with the level, and three looks (buy, unused, complete) chosen by the money.
class BuyButton : public engine::Component {
public:
    static constexpr const char* DefaultSaveKey = "WeaponPrice";

    struct Settings {
        std::string saveKey = DefaultSaveKey;
        std::int32_t startPrice = 0;
        std::int32_t baseAmount = 0;
        float multiplier = 1.0f;
        float powMultiplier = 1.0f;
    };
    struct Links {
        std::vector<engine::SceneObject*> states;  // at least 3
        engine::Text* priseText = nullptr;
        engine::Button* button = nullptr;  // on the same object
    };

    BuyButton(const Settings& settings, Links links);

    const Settings settings;
    const Links links;

    engine::Event<BuyButton> OnBought;

    ButtonBuyState ButtonState() const { return _buttonState; }
    std::int32_t CurrentLevel() const { return _currentLevel; }
    std::int32_t CurrentPrise() const { return _currentPrise; }
    // Each step's increment is computed in floats and truncated; the sum stops at the largest
    // 32-bit price instead of overflowing.
    std::int32_t GetPrise(std::int32_t level) const;
    bool IsEnoughMoney() const;
    virtual bool CanBeBought() const { return IsEnoughMoney(); }

    void CheckMoney(double moneyCount) { ChangeButtonState(moneyCount); }
    // The button's click listener.
    void Click();

protected:
    void Inject(engine::Container& container) override;
    // Once: listens to the button's clicks.
    void Created() override;
    // Once, before the first frame's steps: loads the level and follows the money.
    void Started() override;
    // When disabled: stops following the money.
    void Deactivated() override;

    virtual void ChangeButtonState(double moneyCount);
    virtual void UpdateText();
    virtual void ClickEvent();

    void SetUIState(ButtonBuyState state);
    Money_Logic::MoneyWallet& Wallet() const { return *_moneyWallet; }

private:
    // The price is kept with the level: every change of the balance asks for it.
    void SetLevel(std::int32_t level);

    ButtonBuyState _buttonState = ButtonBuyState::BuyWithMoney;
    std::int32_t _currentLevel = 0;
    std::int32_t _currentPrise = 0;
    engine::Subscription _moneySubscription;
    Money_Logic::MoneyWallet* _moneyWallet = nullptr;
    engine::SettingsStore* _settings = nullptr;
};

}  // namespace Scripts::UI::Buttons
