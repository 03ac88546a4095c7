/*
 * Keeps the vibration and music switches in line with the settings store. Created saves their
 * initial values on a first run, and Started then loads what is stored; in the other order a
 * missing key would read as 0 and turn the switch off. Step sets both pictures every frame, so the
 * setters just flip a switch and save it.
 */
#include "castle/SettingPanel.h"

#include "castle/SaveKeys.h"
#include "engine/core/Container.h"
#include "engine/net/LinkOpener.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Image.h"

namespace {

void Store(engine::SettingsStore& settings, std::string_view key, bool on) {
    settings.SetInt(key, on ? 1 : 0);
}

// Any other stored value leaves the switch as it was.
void Restore(const engine::SettingsStore& settings, std::string_view key, bool& on) {
    const int stored = settings.GetInt(key, 0);
    if (stored == 1) on = true;
    if (stored == 0) on = false;
}

}  // namespace

void SettingPanel::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
    _links = &container.Resolve<engine::LinkOpener>();
}

void SettingPanel::Created() {
    // A stored marker means the switches were saved before, and returning here keeps the player's
    // choices from being overwritten.
    if (!_settings->GetString(SaveKeys::FirstTime).empty()) return;
    Store(*_settings, SaveKeys::Vibration, _vibration);
    Store(*_settings, SaveKeys::Music, _music);
    _settings->SetString(SaveKeys::FirstTime, "Done");
}

void SettingPanel::Started() {
    Restore(*_settings, SaveKeys::Vibration, _vibration);
    Restore(*_settings, SaveKeys::Music, _music);
}

void SettingPanel::Step() {
    if (UIVibration != nullptr) UIVibration->SetPicture(_vibration ? OnToggel : OffToggel);
    if (UIMusic != nullptr) UIMusic->SetPicture(_music ? OnToggel : OffToggel);
}

void SettingPanel::SetVibration() {
    _vibration = !_vibration;
    Store(*_settings, SaveKeys::Vibration, _vibration);
}

void SettingPanel::SetMusic() {
    _music = !_music;
    Store(*_settings, SaveKeys::Music, _music);
}

void SettingPanel::RateUs() {
    _links->Open(settings.LinkRateUs);
}
