#include "train/Projectiles/LaserBeam.h"

#include "engine/core/Transform.h"

namespace Scripts::Projectiles {

void LaserBeam::LateStep() {
    const glm::vec3 from = GetTransform().Position();
    const float length = glm::distance(from, _targetPoint);
    if (length < 1e-4f) return;
    _bar.SetPosition((from + _targetPoint) * 0.5f);
    _bar.LookAt(_targetPoint);
    const glm::vec3 scale = _bar.LocalScale();
    _bar.SetLocalScale({scale.x, scale.y, length});
}

}  // namespace Scripts::Projectiles
