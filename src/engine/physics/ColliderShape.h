#pragma once

#include <glm/glm.hpp>

namespace engine {

// A collider's shape in world units, centred on its pose.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere and capsule
    float height = 0.0f;          // capsule, along its Y axis, caps included

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
