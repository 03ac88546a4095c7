#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace Scripts::Train {

// The quadratic curve every track piece follows.
class Bezier final {
public:
    // From p0 via control point p1 to p2; t is clamped to [0, 1]. Two levels of linear
    // interpolation, in float, as the track has always been evaluated.
    static glm::vec3 GetPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const glm::vec3 a = p0 + (p1 - p0) * t;
        const glm::vec3 b = p1 + (p2 - p1) * t;
        return a + (b - a) * t;
    }
};

}  // namespace Scripts::Train
