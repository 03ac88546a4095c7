#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// Where a ray first met a collider. The collider pointer is good until that collider's object
// is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the ray
    float distance = 0.0f;   // from the ray's origin to `point`
};

}  // namespace engine
