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

// The value at progress t from start to end; quaternions turn the shortest way.
template <TweenValue V>
V Interpolate(V start, V end, float t) {
    if constexpr (std::same_as<V, glm::quat>) {
        return glm::slerp(start, end, t);
    } else {
        // Weighting both ends gives exactly the start at 0 and exactly the end at 1.
        return start * (1.0f - t) + end * t;
    }
}

// Reads and writes a property through two functions. The setter first: a frame calls it alone.
template <TweenValue V>
struct FunctionAccess {
    std::function<void(V)> set;
    std::function<V()> get;

    V Get() const { return get(); }
    void Set(V value) const { set(value); }
};

// Drives a value through an access, anything with `V Get()` and `Set(V)`, from where it is at
// the start to `end`.
template <TweenValue V, typename Access = FunctionAccess<V>>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Access access, V end) : _start(end), _end(end), _access(std::move(access)) {}

    void Capture() override { _start = _access.Get(); }
    void Apply(float t) override { _access.Set(Interpolate(_start, _end, t)); }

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
    // The values first, so that what a frame reads lies in the track's first cache line for
    // the small values and accesses.
    V _start;
    V _end;
    Access _access;
};

}  // namespace engine
