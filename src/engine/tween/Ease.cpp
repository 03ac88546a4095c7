/*
 * Maps linear progress to eased progress with one closed formula per ease, and translates eases to
 * and from their names through a single table. The functions keep no state.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BounceScale = 7.5625f;
constexpr float BounceSpan = 2.75f;

// Both name functions read this table; an ease without a row would be named "Unknown" and could
// not be parsed.
constexpr std::array<std::pair<Ease, std::string_view>, 13> Names = {{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::OutBounce, "OutBounce"},
}};

float OutBounce(float t) {
    if (t < 1.0f / BounceSpan) return BounceScale * t * t;
    if (t < 2.0f / BounceSpan) {
        t -= 1.5f / BounceSpan;
        return BounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / BounceSpan) {
        t -= 2.25f / BounceSpan;
        return BounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / BounceSpan;
    return BounceScale * t * t + 0.984375f;
}

}  // namespace

float Eased(Ease ease, float t) {
    // The formulas miss their ends by a rounding error; a finished tween must land exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The progress left. An Out ease is its In ease mirrored: one minus the In formula at u.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at the middle, so the curve has no jump there.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 2.0f * HalfPi);
        case Ease::InBack:
            // Dips below 0 first: at t = 0.5 it gives about -0.088, and OutBack mirrors that to
            // about 1.088.
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack:
            return 1.0f - u * u * ((BackOvershoot + 1.0f) * u - BackOvershoot);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumeration, which moves linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : Names) {
        if (value == ease) return name;
    }
    return "Unknown";
}

bool ParseEase(std::string_view name, Ease& ease) {
    for (const auto& [value, spelled] : Names) {
        if (spelled == name) {
            ease = value;
            return true;
        }
    }
    return false;
}

}  // namespace engine
