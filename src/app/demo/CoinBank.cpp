#include "app/demo/CoinBank.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"

#include <algorithm>
#include <climits>

namespace app::demo {

void CoinBank::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void CoinBank::Created() {
    _money = _settings->GetInt(MoneyKey, 0);
}

void CoinBank::Deposit(long long amount) {
    _money += amount;
    // The store keeps an int: a balance past it is kept at its limit, not wrapped round.
    _settings->SetInt(MoneyKey, static_cast<int>(std::clamp<long long>(_money, INT_MIN, INT_MAX)));
    MoneyChanged.Raise(_money);
}

}  // namespace app::demo
