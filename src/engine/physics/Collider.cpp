/*
 * Puts a collider into its scene's physics world on activation and takes it out on deactivation;
 * in between, each setter stores its value first and then has the world told of the change.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void Collider::SetCenter(glm::vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        throw std::invalid_argument("center");
    }
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    _trigger = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Below zero means not registered, so there is no copy to refresh.
    if (_proxy >= 0) GetScene().Physics().ColliderChanged(*this);
}

float Collider::CheckedLength(float length, const char* name) {
    // Zero passes; NaN fails the first test, infinity the second.
    if (!(length >= 0.0f) || !std::isfinite(length)) throw std::invalid_argument(name);
    return length;
}

RigidBody* Collider::AttachedBody() const {
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent()) {
        RigidBody* body = node->Object().GetComponent<RigidBody>();
        // A disabled body is passed over and the search goes on upwards.
        if (body != nullptr && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::Activated() {
    GetScene().Physics().Add(*this);
}

void Collider::Deactivated() {
    GetScene().Physics().Remove(*this);
}

}  // namespace engine
