#include "train/Money_Logic/MoneyWallet.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Log.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace Scripts::Money_Logic {

namespace {

// Shortest text that reads back as the same double, written into buffer.
template <size_t Size>
std::string_view ExactText(double value, char (&buffer)[Size]) {
    const auto result = std::to_chars(buffer, buffer + Size, value);
    return {buffer, static_cast<size_t>(result.ptr - buffer)};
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
                           "\", expected a number; the balance under \"" + SaveKey + "\" is used");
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

// Subscribers hear the new balance before it is saved. Both keys go in one commit: a killed
// process never leaves one of them behind the other.
void MoneyWallet::Changed() {
    MoneyCountChanged.Raise(_moneyCount);
    char exact[32];
    _settings->SetAll({{SaveKey, static_cast<float>(_moneyCount)},
                       {ExactSaveKey, ExactText(_moneyCount, exact)}});
}

}  // namespace Scripts::Money_Logic
