#pragma once

#include "engine/services/HapticPreset.h"

namespace engine {

// The device's haptic feedback. Main thread only.
class Haptics {
public:
    Haptics() = default;
    virtual ~Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    virtual void Play(HapticPreset preset) = 0;
    void LightImpact() { Play(HapticPreset::LightImpact); }
    void MediumImpact() { Play(HapticPreset::MediumImpact); }
};

}  // namespace engine
