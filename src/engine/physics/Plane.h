#pragma once

#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine {

// The points p with dot(Normal(), p) + Distance() == 0. The normal is kept at unit length.
class Plane final {
public:
    Plane(glm::vec3 normal, float distance);
    // The plane with this normal through `point`.
    static Plane Through(glm::vec3 normal, glm::vec3 point);

    glm::vec3 Normal() const { return _normal; }
    float Distance() const { return _distance; }

    // True when the ray meets the plane ahead of its origin; `enter` is the distance along the
    // ray (negative when the plane lies behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;

private:
    glm::vec3 _normal;
    float _distance;
};

}  // namespace engine
