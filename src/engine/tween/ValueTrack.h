#pragma once

#include "engine/tween/TweenTrack.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

namespace engine {

template <typename V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> ||
    std::same_as<V, glm::vec3> || std::same_as<V, glm::vec4> || std::same_as<V, glm::quat>;

// Drives a value through a getter and a setter, from where it is at the start to `end`.
template <TweenValue V>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<V()> get, std::function<void(V)> set, V end)
        : _get(std::move(get)), _set(std::move(set)), _start(end), _end(end) {}

    void Capture() override { _start = _get(); }
    void Apply(float t) override { _set(Interpolate(t)); }

    // Quaternions measure in degrees, so that a speed-based rotation turns in degrees a second.
    std::optional<float> Distance() const override {
        if constexpr (std::same_as<V, float>) {
            return std::abs(_end - _start);
        } else if constexpr (std::same_as<V, glm::quat>) {
            const float cosine = std::min(1.0f, std::abs(glm::dot(_start, _end)));
            return glm::degrees(2.0f * std::acos(cosine));
        } else {
            return glm::distance(_start, _end);
        }
    }

private:
    V Interpolate(float t) const {
        if constexpr (std::same_as<V, glm::quat>) {
            return glm::slerp(_start, _end, t);
        } else {
            // Weighting both ends gives exactly the start at 0 and exactly the end at 1.
            return _start * (1.0f - t) + _end * t;
        }
    }

    std::function<V()> _get;
    std::function<void(V)> _set;
    V _start;
    V _end;
};

}  // namespace engine
