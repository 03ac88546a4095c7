#include "engine/physics/RigidBody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        throw std::invalid_argument("velocity");
    }
    _velocity = velocity;
}

void RigidBody::SetKinematic(bool kinematic) {
    _kinematic = kinematic;
}

void RigidBody::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) throw std::invalid_argument("mass");
    _mass = mass;
}

void RigidBody::Activated() {
    GetScene().Physics().Add(*this);
}

void RigidBody::Deactivated() {
    GetScene().Physics().Remove(*this);
}

}  // namespace engine
