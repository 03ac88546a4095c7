#pragma once

#include <glm/glm.hpp>

namespace Scripts::Spline_System {

struct Anchor {
    glm::vec3 position{0.0f};
    glm::vec3 handlePosition{0.0f};  // control point of the segment that starts here
};

}  // namespace Scripts::Spline_System
