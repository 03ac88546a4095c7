/*
 * Looks up the vibration setting once, on creation, and then plays or silently drops presets by
 * that stored answer; with no saved value, vibration counts as on.
 */
#include "train/VibrationManager.h"

#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/Haptics.h"

namespace Scripts {

void VibrationManager::Inject(engine::Container& container) {
    _haptics = &container.Resolve<engine::Haptics>();
    _settings = &container.Resolve<engine::SettingsStore>();
}

void VibrationManager::Created() {
    _isEnabled = _settings->GetInt(Key, 1) > 0;
}

void VibrationManager::Haptic(engine::HapticPreset presetType) {
    if (_isEnabled) _haptics->Play(presetType);
}

}  // namespace Scripts
