#include "app/demo/CoinBank.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"

namespace app::demo {

void CoinBank::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void CoinBank::Created() {
    _money = _settings->GetInt(MoneyKey, 0);
}

void CoinBank::Deposit(long long amount) {
    _money += amount;
    _settings->SetInt(MoneyKey, static_cast<int>(_money));
    MoneyChanged.Raise(_money);
}

}  // namespace app::demo
