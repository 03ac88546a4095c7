/*
 * Checks a joint's settings and keeps the joint registered with its scene's physics world while it
 * is active. Each setter stores its value first and then calls Changed(), which takes an active
 * joint out of that world and adds it again, so nothing built from the old values stays in use.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

float CheckedLimit(float degrees, const char* name) {
    // Negated so that NaN, which fails both comparisons, is rejected too; 0 and 180 pass.
    if (!(degrees >= 0.0f && degrees <= 180.0f)) throw std::invalid_argument(name);
    return degrees;
}

}  // namespace

void Joint::SetConnectedBody(RigidBody* body) {
    _connected = body;
    Changed();
}

void Joint::SetAnchor(glm::vec3 anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(anchor.z)) {
        throw std::invalid_argument("anchor");
    }
    _anchor = anchor;
    Changed();
}

void Joint::SetSwingLimit(float degrees) {
    _swingLimit = CheckedLimit(degrees, "degrees");
    Changed();
}

void Joint::SetTwistLimit(float degrees) {
    _twistLimit = CheckedLimit(degrees, "degrees");
    Changed();
}

void Joint::Activated() {
    GetScene().Physics().Add(*this);
}

void Joint::Deactivated() {
    GetScene().Physics().Remove(*this);
}

// The bodies are joined again at the next step, as they stand then.
void Joint::Changed() {
    if (IsActiveAndEnabled()) {
        GetScene().Physics().Remove(*this);
        GetScene().Physics().Add(*this);
    }
}

}  // namespace engine
