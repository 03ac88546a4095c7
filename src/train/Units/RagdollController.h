#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace engine

namespace Scripts::Units {

// Switches a unit between alive (limbs off and kinematic, the main collider on) and ragdoll
// (limbs collide and fall, the main collider off, so nothing aims at or touches the body).
// The limbs that the template describes are built only when the ragdoll first comes on: a
// living unit's limbs would be off anyway, and so cost neither memory nor a physics step.
class RagdollController final : public engine::Component {
public:
    static constexpr float FallPush = 2.5f;  // metres per second given to the first limb

    // A solid box with a body on a part of the figure, joined at the part's origin to the
    // limb it hangs from.
    struct Limb {
        std::string part;  // a path under the unit
        glm::vec3 size{1.0f};
        glm::vec3 centre{0.0f};
        int parent = -1;  // index of an earlier limb; -1 for none
    };
    struct Settings {
        int limbLayer = 0;
        // Shared by every unit of a template.
        std::shared_ptr<const std::vector<Limb>> limbs;
    };

    RagdollController() = default;
    explicit RagdollController(Settings settings) : settings(std::move(settings)) {}

    void EnableRagdoll(bool isEnabled);

    const Settings settings;

protected:
    // At creation, so that a unit killed before its first frame stays a ragdoll: collects the
    // colliders and bodies of the unit and switches to alive.
    void Created() override;

private:
    void BuildLimbs();

    engine::Animator* _animator = nullptr;
    engine::Collider* _mainCollider = nullptr;
    std::vector<engine::Collider*> _colliders;
    std::vector<engine::RigidBody*> _rigidbodies;
    bool _limbsBuilt = false;
};

}  // namespace Scripts::Units
