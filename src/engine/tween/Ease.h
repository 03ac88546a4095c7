#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The shape of a tween's progress over one pass.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

// The eased progress for linear progress t in [0, 1]: exactly 0 at 0 and 1 at 1; the Back
// eases overshoot in between.
float Eased(Ease ease, float t);

std::string_view EaseName(Ease ease);
// Reads an ease from content by its name as spelled above ("OutQuad"); false for an unknown
// name, leaving `ease` as it was.
bool ParseEase(std::string_view name, Ease& ease);

}  // namespace engine
