/*
 * Writes each played preset to the log by name, or an error with its number if it has none.
 */
#include "engine/services/LogHaptics.h"

#include "engine/util/Log.h"

namespace engine {

void LogHaptics::Play(HapticPreset preset) {
    const std::string_view name = HapticPresetName(preset);
    if (name.empty()) {
        Log::Error("haptic preset {} is unknown", static_cast<int>(preset));
        return;
    }
    Log::Info("haptic: {}", name);
}

}  // namespace engine
