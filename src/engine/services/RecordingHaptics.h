#pragma once

#include "engine/services/Haptics.h"

#include <vector>

namespace engine {

// Haptics for tests: remembers every preset played, in order.
class RecordingHaptics final : public Haptics {
public:
    void Play(HapticPreset preset) override { _played.push_back(preset); }
    const std::vector<HapticPreset>& Played() const { return _played; }

private:
    std::vector<HapticPreset> _played;
};

}  // namespace engine
