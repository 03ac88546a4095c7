/*
 * Sells one level at a time for a price worked out from the level. The level is loaded from the
 * settings store at the start, and each change of the wallet's balance then picks the button's
 * state and looks by comparing the balance with the cached price. A click passes two checks, takes
 * the money, and only then raises, stores and announces the level. Derived classes can change the
 * steps through the virtual methods.
 */
#include "train/UI/Buttons/BuyButton.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/UI/Displays/MoneyDisplay.h"

#include <cassert>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Scripts::UI::Buttons {

namespace {

// Kept in 64 bits so that a sum can run past the 32-bit limit before it is cut back.
constexpr std::int64_t MaxPrise = std::numeric_limits<std::int32_t>::max();

}  // namespace

BuyButton::BuyButton(const Settings& settings, Links links)
    : settings(settings), links(std::move(links)) {
    // SetUIState gives looks 0 and 2 a meaning, hence the minimum of three. `this->` is needed
    // because the parameter of the same name has already been moved from.
    assert(this->links.states.size() >= 3);
    // Gives the price a valid value for level 0 until Started loads the stored level.
    SetLevel(0);
}

void BuyButton::Inject(engine::Container& container) {
    _moneyWallet = &container.Resolve<Money_Logic::MoneyWallet>();
    _settings = &container.Resolve<engine::SettingsStore>();
}

void BuyButton::Created() {
    links.button->Clicked.Subscribe(*this, [this] { Click(); });
}

void BuyButton::Started() {
    // The level comes first, because the text and the state below both read the price it sets.
    SetLevel(_settings->GetInt(settings.saveKey, 0));
    UpdateText();
    // The event only tells of later changes, so the present balance is judged once by hand.
    ChangeButtonState(_moneyWallet->MoneyCount());
    _moneySubscription = _moneyWallet->MoneyCountChanged.Subscribe(
        *this, [this](double moneyCount) { CheckMoney(moneyCount); });
}

void BuyButton::Deactivated() {
    // The subscription is empty if Started has not run yet; clearing it afterwards makes a
    // repeated call harmless.
    if (_moneySubscription) _moneyWallet->MoneyCountChanged.Unsubscribe(_moneySubscription);
    _moneySubscription = {};
}

// With a start price of 100, a base amount of 10 and both multipliers 1, level 0 costs 100, level
// 1 adds 10 * 2 for 120, and level 2 adds 10 * 3 for 150. The loop ends early once the cap is
// reached, which also bounds the work for a very high level.
std::int32_t BuyButton::GetPrise(std::int32_t level) const {
    std::int64_t prise = settings.startPrice;
    for (std::int32_t k = 1; k <= level && prise < MaxPrise; ++k) {
        const float increment = settings.multiplier * static_cast<float>(settings.baseAmount) *
                                std::pow(static_cast<float>(k + 1), settings.powMultiplier);
        // Converting an infinite, NaN or far too large float to an integer is undefined, so such
        // an increment counts as the whole cap instead.
        prise += std::isfinite(increment) && std::abs(increment) < static_cast<float>(MaxPrise)
                     ? static_cast<std::int64_t>(increment)
                     : MaxPrise;
    }
    return static_cast<std::int32_t>(std::min(prise, MaxPrise));
}

void BuyButton::SetLevel(std::int32_t level) {
    _currentLevel = level;
    _currentPrise = GetPrise(level);
}

bool BuyButton::IsEnoughMoney() const {
    return _moneyWallet->MoneyCount() >= static_cast<double>(CurrentPrise());
}

void BuyButton::Click() {
    // The state check matters apart from the money: at MaxLevel the button stays interactable, and
    // this is what turns the click away.
    if (!CanBeBought() || _buttonState != ButtonBuyState::BuyWithMoney) return;
    // The wallet's announcement lets every button, this one too, judge the new balance against
    // its price before this purchase raises it.
    _moneyWallet->Get(CurrentPrise());
    ClickEvent();
}

void BuyButton::ClickEvent() {
    // Raised before the text and the store are updated, as both use the new level; listeners of
    // OnBought come last and find the new level and price in place.
    SetLevel(_currentLevel + 1);
    UpdateText();
    _settings->SetInt(settings.saveKey, _currentLevel);
    OnBought.Raise();
}

// Chooses between the two money states only; MaxLevel has to come from an override or a direct
// call to SetUIState.
void BuyButton::ChangeButtonState(double moneyCount) {
    _buttonState = moneyCount >= static_cast<double>(CurrentPrise()) ? ButtonBuyState::BuyWithMoney
                                                                     : ButtonBuyState::BuyWithADs;
    SetUIState(_buttonState);
}

void BuyButton::UpdateText() {
    links.priseText->SetText(Displays::MoneyDisplay::MoneyText(static_cast<float>(CurrentPrise())));
}

// The looks that go are switched off before the one shown is switched on; one that stays shown
// is left alone rather than switched off and on again at every change of the balance.
void BuyButton::SetUIState(ButtonBuyState state) {
    _buttonState = state;
    // Look 0 serves both money states and look 2 the complete one; any other index, 1 included,
    // stays off.
    const auto shown = [state](size_t look) {
        return look == 0 ? state != ButtonBuyState::MaxLevel
                         : look == 2 && state == ButtonBuyState::MaxLevel;
    };
    for (size_t i = 0; i < links.states.size(); ++i) {
        if (!shown(i)) links.states[i]->SetActive(false);
    }
    links.button->SetInteractable(state != ButtonBuyState::BuyWithADs);
    for (size_t i = 0; i < links.states.size(); ++i) {
        if (shown(i)) links.states[i]->SetActive(true);
    }
}

}  // namespace Scripts::UI::Buttons
