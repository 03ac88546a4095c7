/*
 * Rejects bad sizes before storing them, tells the world of each change, and derives the capsule's
 * world size from the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = CheckedLength(radius, "radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = CheckedLength(height, "height");
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape(glm::vec3 lossyScale) const {
    // A mirrored object's negative scale must not give negative lengths.
    const glm::vec3 scale = glm::abs(lossyScale);
    return {.kind = ColliderShape::Kind::Capsule,
            .radius = _radius * glm::max(scale.x, scale.z),
            .height = _height * scale.y};
}

}  // namespace engine
