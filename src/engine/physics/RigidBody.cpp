/*
 * Checks and stores what callers ask of a body, and leaves registration, sleep and the end of
 * simulation to the scene's physics world. Pushes gather in two sums, a force and an impulse, so
 * several calls before a step add up.
 */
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
    _velocityChanged = true;
}

void RigidBody::SetKinematic(bool kinematic) {
    _kinematic = kinematic;
    // A negative index means the body is not registered, so the world has nothing to stop.
    if (kinematic && _index >= 0) GetScene().Physics().StopSimulating(*this);
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        throw std::invalid_argument("force");
    }
    if (_kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // The mass is applied now: 3 at mass 2 adds 6 newtons, and a later SetMass does not
            // rescale it.
            _force += force * _mass;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _impulse += force * _mass;
            break;
    }
}

bool RigidBody::IsSleeping() const {
    return _index >= 0 && GetScene().Physics().IsSleeping(*this);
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
