/*
 * Keeps a float balance in step with the settings store: the saved value replaces the configured
 * one at start, and each later change is raised to subscribers and then stored.
 */
#include "train/Money_Logic/MoneyWallet.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"

namespace Scripts::Money_Logic {

void MoneyWallet::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void MoneyWallet::Started() {
    // The configured starting balance serves as the fallback when nothing is saved yet.
    _moneyCount = _settings->GetFloat(SaveKey, _moneyCount);
    MoneyCountChanged.Raise(_moneyCount);
}

void MoneyWallet::Add(float addAmount) {
    _moneyCount += addAmount;
    Changed();
}

void MoneyWallet::Get(std::int32_t getAmount) {
    _moneyCount -= static_cast<float>(getAmount);
    Changed();
}

// Subscribers hear the new balance before it is saved.
void MoneyWallet::Changed() {
    MoneyCountChanged.Raise(_moneyCount);
    _settings->SetFloat(SaveKey, _moneyCount);
}

}  // namespace Scripts::Money_Logic
