#include "engine/tween/ShakeTrack.h"

#include "engine/util/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Bounds the offsets a hostile duration or vibrato could ask for (about 300 KB).
constexpr float MaxShakes = 25000.0f;
constexpr float MinAxisLength = 1e-3f;

glm::vec3 RandomPerpendicular(glm::vec3 direction) {
    for (;;) {
        const glm::vec3 axis = glm::cross(direction, Random::OnUnitSphere());
        const float length = glm::length(axis);
        if (length >= MinAxisLength) return axis / length;
    }
}

}  // namespace

ShakeTrack::ShakeTrack(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       const ShakeShape& shape)
    : _get(std::move(get)), _set(std::move(set)), _shape(shape) {}

void ShakeTrack::Capture() {
    _start = _get();
    DrawOffsets();
}

void ShakeTrack::DrawOffsets() {
    const float wanted = std::round(_shape.duration * static_cast<float>(_shape.vibrato));
    // Written so that a NaN falls to one shake.
    const int shakes = wanted >= 1.0f ? static_cast<int>(std::min(wanted, MaxShakes)) : 1;
    const float strength = std::isfinite(_shape.strength) ? std::abs(_shape.strength) : 0.0f;
    const float randomness = glm::radians(
        std::isfinite(_shape.randomness) ? std::clamp(_shape.randomness, 0.0f, 180.0f) : 0.0f);
    _offsets.assign(1, glm::vec3(0.0f));
    _offsets.reserve(static_cast<size_t>(shakes) + 2);
    glm::vec3 direction = Random::OnUnitSphere();
    for (int shake = 0; shake < shakes; ++shake) {
        if (shake > 0) {
            // Swing back through the start, turned away from straight back by up to
            // `randomness`: the point shakes about the start rather than drifting off.
            const float turn = Random::Range(0.0f, randomness);
            direction =
                glm::normalize(glm::angleAxis(turn, RandomPerpendicular(direction)) * -direction);
        }
        const float fade = _shape.fadeOut ? 1.0f - static_cast<float>(shake) / shakes : 1.0f;
        _offsets.push_back(direction * (strength * fade));
    }
    _offsets.emplace_back(0.0f);
}

void ShakeTrack::Apply(float t) {
    const float segments = static_cast<float>(_offsets.size() - 1);
    const float progress = t >= 0.0f ? std::min(t, 1.0f) : 0.0f;  // a NaN counts as 0
    const float along = progress * segments;
    const size_t from = std::min(static_cast<size_t>(along), _offsets.size() - 2);
    const float within = along - static_cast<float>(from);
    glm::vec3 offset = _offsets[from] * (1.0f - within) + _offsets[from + 1] * within;
    if (_shape.snapping) offset = glm::round(offset);
    _set(_start + offset);
}

}  // namespace engine
