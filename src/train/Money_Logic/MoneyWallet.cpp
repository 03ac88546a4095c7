#include "train/Money_Logic/MoneyWallet.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Scripts::Money_Logic {

namespace {

// Shortest text that reads back as the same double.
std::string ExactText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void MoneyWallet::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void MoneyWallet::Started() {
    _moneyCount = Load();
    MoneyCountChanged.Raise(_moneyCount);
}

// The exact balance, unless the float beside it tells another: then a build that knows only the
// float has changed the balance since, and the float is the newer value.
double MoneyWallet::Load() const {
    const float stored = _settings->GetFloat(SaveKey, static_cast<float>(_moneyCount));
    if (!_settings->HasKey(ExactSaveKey)) return _settings->HasKey(SaveKey) ? stored : _moneyCount;
    const std::string text = _settings->GetString(ExactSaveKey);
    double exact = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), exact);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(exact)) {
        engine::Log::Error("Settings key \"" + std::string(ExactSaveKey) + "\" holds \"" + text +
                           "\", expected a number; the balance under \"" + SaveKey +
                           "\" is used");
        return stored;
    }
    return static_cast<float>(exact) == stored ? exact : stored;
}

void MoneyWallet::Add(float addAmount) {
    _moneyCount += static_cast<double>(addAmount);
    Changed();
}

void MoneyWallet::Get(std::int32_t getAmount) {
    _moneyCount -= static_cast<double>(getAmount);
    Changed();
}

// Subscribers hear the new balance before it is saved.
void MoneyWallet::Changed() {
    MoneyCountChanged.Raise(_moneyCount);
    _settings->SetFloat(SaveKey, static_cast<float>(_moneyCount));
    _settings->SetString(ExactSaveKey, ExactText(_moneyCount));
}

}  // namespace Scripts::Money_Logic
