/*
 * Centres the bar between its object and the target point, turns it to the point and scales its z
 * to span the gap.
 */
#include "train/Projectiles/LaserBeam.h"

#include "engine/core/Transform.h"

namespace Scripts::Projectiles {

void LaserBeam::LateStep() {
    const glm::vec3 from = GetTransform().Position();
    const float length = glm::distance(from, _targetPoint);
    // Too short to give a direction to look in, so the bar keeps its last pose.
    if (length < 1e-4f) return;
    _bar.SetPosition((from + _targetPoint) * 0.5f);
    _bar.LookAt(_targetPoint);
    // The turret's own scale stretches the bar too.
    const float parentScale = _bar.Parent() != nullptr ? _bar.Parent()->LossyScale().z : 1.0f;
    const glm::vec3 scale = _bar.LocalScale();
    // A length of 6 under a parent scale of 2 needs a local z of 3.
    _bar.SetLocalScale({scale.x, scale.y, length / parentScale});
}

}  // namespace Scripts::Projectiles
