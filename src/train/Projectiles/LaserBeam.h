#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Scripts::Projectiles {

// The look of a laser: a thin bar from its object to a target point.
class LaserBeam final : public engine::Component {
public:
    explicit LaserBeam(engine::Transform& bar) : _bar(bar) {}

    void SetTargetPoint(glm::vec3 targetPoint) { _targetPoint = targetPoint; }

protected:
    // Every frame, after the turrets aimed: stretches the bar to the point.
    void LateStep() override;

private:
    engine::Transform& _bar;
    glm::vec3 _targetPoint{0.0f};
};

}  // namespace Scripts::Projectiles
