/*
 * Converts a direction to a yaw and eases a transform toward one. A single call covers part of the
 * way, so the turn has to be repeated over frames.
 */
#include "train/Helpers/YawTurn.h"

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Scripts::Helpers {

float YawOf(glm::vec3 direction) {
    // With x as the first argument, +Z is yaw 0 and (1, 0, 0) gives pi/2.
    return std::atan2(direction.x, direction.z);
}

void TurnToYaw(engine::Transform& transform, float yaw, float frameTime) {
    const glm::quat target = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat current = transform.Rotation();
    const float dot = glm::dot(current, target);
    if (std::abs(dot) > 0.999999f) return;
    // A frame of 0.016 s gives 0.16; from 0.099 s upward the factor stays at 0.99.
    const float factor = std::clamp(frameTime * 10.0f, 0.0f, 0.99f);
    // The shorter way round: q and -q are the same rotation.
    const glm::quat to = dot < 0.0f ? -target : target;
    transform.SetRotation(glm::normalize(current + (to - current) * factor));
}

}  // namespace Scripts::Helpers
