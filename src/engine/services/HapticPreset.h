#pragma once

#include <string_view>

namespace engine {

enum class HapticPreset { LightImpact, MediumImpact };

// "light impact", "medium impact", or empty for a value outside the enumeration.
constexpr std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            return "light impact";
        case HapticPreset::MediumImpact:
            return "medium impact";
    }
    return {};
}

}  // namespace engine
