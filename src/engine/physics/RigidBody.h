#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// How AddForce applies its vector.
enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Moves its object by physics. The colliders on its object and on children without a body of
// their own belong to it. A kinematic body stays where its transform puts it. A dynamic body
// with a solid (not trigger) collider is simulated by the dynamics world: gravity, forces,
// contacts with static colliders, kinematic bodies and other dynamic bodies whose layers
// collide, joints, and sleep once it comes to rest; it writes its world position and rotation
// back to the transform every physics step. A dynamic body of triggers only has nothing to
// collide with: it falls under gravity (if it uses it) and moves by its velocity. Switching a
// body to kinematic (a living unit's limbs) takes it out of the dynamics world at once.
class RigidBody final : public Component {
public:
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    // World units per second.
    glm::vec3 Velocity() const { return _velocity; }
    // Throws std::invalid_argument for a non-finite velocity.
    void SetVelocity(glm::vec3 velocity);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    // Kilograms.
    float Mass() const { return _mass; }
    // Throws std::invalid_argument unless the mass is finite and above zero.
    void SetMass(float mass);
    // Radians per second about the world axes.
    glm::vec3 AngularVelocity() const { return _angularVelocity; }
    // Pushes a dynamic body at its centre of mass (wakes it); ignored on a kinematic body.
    // Throws std::invalid_argument for a non-finite vector.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Whether the dynamics world has put the body to sleep after it came to rest.
    bool IsSleeping() const;

protected:
    // On enabling: the physics world starts moving this body.
    void Activated() override;
    // On disabling, deactivation or destruction: the world lets go of it.
    void Deactivated() override;

private:
    friend class PhysicsWorld;
    friend class DynamicsWorld;

    bool _kinematic = false;
    bool _useGravity = true;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    bool _velocityChanged = false;  // set from outside since the last step
    glm::vec3 _force{0.0f};         // newtons, for the next step
    glm::vec3 _impulse{0.0f};       // newton seconds, for the next step
    float _mass = 1.0f;
    int _index = -1;        // in the world while registered
    std::uint64_t _id = 0;  // this registration, for telling bodies apart
};

}  // namespace engine
