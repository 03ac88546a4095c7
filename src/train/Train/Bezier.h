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

    // The length of the polyline through `segments` + 1 evenly spaced samples.
    static float Length(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, int segments) {
        glm::vec3 previous = p0;
        float sum = 0.0f;
        for (int i = 1; i <= segments; ++i) {
            const glm::vec3 point = GetPoint(p0, p1, p2, static_cast<float>(i) / segments);
            sum += glm::distance(previous, point);
            previous = point;
        }
        return sum;
    }

    // The sample parameter i / segments nearest to `point`; the first sample wins a tie.
    static float NearestSample(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 point,
                               int segments) {
        float best = 1e9f;
        float result = 0.0f;
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / segments;
            const float distance = glm::distance(point, GetPoint(p0, p1, p2, t));
            if (distance < best) {
                best = distance;
                result = t;
            }
        }
        return result;
    }
};

}  // namespace Scripts::Train
