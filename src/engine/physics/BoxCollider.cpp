/*
 * Checks all three axes before storing a size, so a rejected one changes nothing, and then calls
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    for (int axis = 0; axis < 3; ++axis) CheckedLength(size[axis], "size");
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape(glm::vec3 lossyScale) const {
    // The absolute scale keeps mirrored boxes positive: size 2 at scale -3 gives a half extent of
    // 3.
    return {.kind = ColliderShape::Kind::Box, .halfExtents = _size * glm::abs(lossyScale) * 0.5f};
}

}  // namespace engine
