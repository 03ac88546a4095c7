#include "train/Units/RagdollController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

#include <cassert>

namespace Scripts::Units {

void RagdollController::Created() {
    _animator = GetComponent<engine::Animator>();
    _mainCollider = GetComponent<engine::Collider>();
    _colliders = GetObject().GetComponentsInChildren<engine::Collider>();
    _rigidbodies = GetObject().GetComponentsInChildren<engine::RigidBody>();
    EnableRagdoll(false);
}

// The main collider is in the list too: the last write decides it.
void RagdollController::EnableRagdoll(bool isEnabled) {
    if (isEnabled) {
        // An animator that poses only what is seen may have left the limbs behind its clock.
        if (_animator != nullptr) _animator->UpdatePose();
        BuildLimbs();
    }
    for (engine::Collider* collider : _colliders) collider->SetEnabled(isEnabled);
    for (engine::RigidBody* body : _rigidbodies) body->SetKinematic(!isEnabled);
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(!isEnabled);
    // A jointed body can stand balanced on its legs: a shove backward, as from the hit, fells it.
    if (isEnabled && !_rigidbodies.empty())
        _rigidbodies.front()->AddForce(-GetTransform().Forward() * FallPush,
                                       engine::ForceMode::VelocityChange);
}

void RagdollController::BuildLimbs() {
    if (_limbsBuilt || !settings.limbs) return;
    _limbsBuilt = true;
    std::vector<engine::RigidBody*> built;
    for (const Limb& limb : *settings.limbs) {
        engine::Transform* part = GetTransform().Find(limb.part);
        assert(part != nullptr && "a ragdoll limb names a part of the figure");
        if (part == nullptr) {
            built.push_back(nullptr);
            continue;
        }
        engine::SceneObject& object = part->Object();
        object.SetLayer(settings.limbLayer);
        // Put together while the part is off, so that the physics world takes each limb in
        // whole, as it takes a unit built from a template.
        const bool active = object.ActiveSelf();
        object.SetActive(false);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(limb.size);
        box.SetCenter(limb.centre);
        auto& body = object.AddComponent<engine::RigidBody>();
        if (limb.parent >= 0 && built[static_cast<size_t>(limb.parent)] != nullptr)
            object.AddComponent<engine::Joint>().SetConnectedBody(
                built[static_cast<size_t>(limb.parent)]);
        object.SetActive(active);
        built.push_back(&body);
        _colliders.push_back(&box);
        _rigidbodies.push_back(&body);
    }
}

}  // namespace Scripts::Units
