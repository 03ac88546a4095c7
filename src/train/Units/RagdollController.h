#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace engine

namespace Scripts::Units {

// Switches a unit between alive (limbs off and kinematic, the main collider on) and ragdoll
// (limbs collide and fall, the main collider off, so nothing aims at or touches the body).
class RagdollController final : public engine::Component {
public:
    static constexpr float FallPush = 2.5f;  // metres per second given to the first limb

    void EnableRagdoll(bool isEnabled);

protected:
    // At creation, so that a unit killed before its first frame stays a ragdoll: collects the
    // colliders and bodies of the unit and switches to alive.
    void Created() override;

private:
    engine::Animator* _animator = nullptr;
    engine::Collider* _mainCollider = nullptr;
    std::vector<engine::Collider*> _colliders;
    std::vector<engine::RigidBody*> _rigidbodies;
};

}  // namespace Scripts::Units
