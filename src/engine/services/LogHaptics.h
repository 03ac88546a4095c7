#pragma once

#include "engine/services/Haptics.h"

namespace engine {

// Haptics where the device has none: each preset played is an information line in the log.
class LogHaptics final : public Haptics {
public:
    void Play(HapticPreset preset) override;
};

}  // namespace engine
