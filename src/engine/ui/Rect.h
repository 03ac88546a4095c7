#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle; `min` is the bottom-left corner, y points up.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included, so a point on the border of two rects hits the one on top.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
