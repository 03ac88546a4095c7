#include "train/Units/RagdollController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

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
    // An animator that poses only what is seen may have left the limbs behind its clock.
    if (isEnabled && _animator != nullptr) _animator->UpdatePose();
    for (engine::Collider* collider : _colliders) collider->SetEnabled(isEnabled);
    for (engine::RigidBody* body : _rigidbodies) body->SetKinematic(!isEnabled);
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(!isEnabled);
    // A jointed body can stand balanced on its legs: a shove backward, as from the hit, fells it.
    if (isEnabled && !_rigidbodies.empty())
        _rigidbodies.front()->AddForce(-GetTransform().Forward() * FallPush,
                                       engine::ForceMode::VelocityChange);
}

}  // namespace Scripts::Units
