#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Moves its object by physics. A dynamic body falls under gravity (if it uses it) and moves
// by its velocity every physics step, writing its world position back to the transform; a
// kinematic body stays where its transform puts it. The colliders on its object and on
// children without a body of their own belong to it. Bodies do not push each other: contacts
// are reported to triggers only.
class RigidBody final : public Component {
public:
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic) { _kinematic = kinematic; }
    // World units per second.
    glm::vec3 Velocity() const { return _velocity; }
    // Throws std::invalid_argument for a non-finite velocity.
    void SetVelocity(glm::vec3 velocity);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    // Kilograms; kept for content, as bodies take no forces yet.
    float Mass() const { return _mass; }
    // Throws std::invalid_argument unless the mass is finite and above zero.
    void SetMass(float mass);

protected:
    // On enabling: the physics world starts moving this body.
    void Activated() override;
    // On disabling, deactivation or destruction: the world lets go of it.
    void Deactivated() override;

private:
    friend class PhysicsWorld;

    bool _kinematic = false;
    bool _useGravity = true;
    glm::vec3 _velocity{0.0f};
    float _mass = 1.0f;
    int _index = -1;        // in the world while registered
    std::uint64_t _id = 0;  // this registration, for telling bodies apart
};

}  // namespace engine
