/*
 * Checks a sphere's radius and gives its scaled shape.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = CheckedLength(radius, "radius");
    ShapeChanged();
}

ColliderShape SphereCollider::Shape(glm::vec3 lossyScale) const {
    // Mirrored axes count by size: scale (-3, 1, 2) turns radius 0.5 into 1.5.
    const glm::vec3 scale = glm::abs(lossyScale);
    return {.kind = ColliderShape::Kind::Sphere,
            .radius = _radius * glm::max(scale.x, glm::max(scale.y, scale.z))};
}

}  // namespace engine
