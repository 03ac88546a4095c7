#pragma once

#include "engine/core/Component.h"
#include "engine/services/HapticPreset.h"

namespace engine {
class Haptics;
class SettingsStore;
}  // namespace engine

namespace Scripts {

// The game's one gate to the device's haptics: plays a preset only when vibration is on in the
// settings store. The game never writes the setting.
class VibrationManager final : public engine::Component {
public:
    static constexpr const char* Key = "VibrationKey";

    void Haptic(engine::HapticPreset presetType);
    bool IsEnabled() const { return _isEnabled; }

protected:
    void Inject(engine::Container& container) override;
    void Created() override;

private:
    engine::Haptics* _haptics = nullptr;
    engine::SettingsStore* _settings = nullptr;
    bool _isEnabled = false;
};

}  // namespace Scripts
