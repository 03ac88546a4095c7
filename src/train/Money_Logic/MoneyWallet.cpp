#include "train/Money_Logic/MoneyWallet.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"

namespace Scripts::Money_Logic {

void MoneyWallet::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void MoneyWallet::Started() {
    moneyCount = _settings->GetFloat(SaveKey, moneyCount);
    MoneyCountChanged.Raise(moneyCount);
}

void MoneyWallet::Add(float addAmount) {
    moneyCount += addAmount;
    Changed();
}

void MoneyWallet::Get(std::int32_t getAmount) {
    moneyCount -= static_cast<float>(getAmount);
    Changed();
}

// Subscribers hear the new balance before it is saved.
void MoneyWallet::Changed() {
    MoneyCountChanged.Raise(moneyCount);
    _settings->SetFloat(SaveKey, moneyCount);
}

}  // namespace Scripts::Money_Logic
