/*
 * Eases a transform's rotation toward a yaw by a share of the remaining turn, writing nothing once
 * close.
 */
#include "train/Helpers/YawTurn.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Scripts::Helpers {

float YawOf(glm::vec3 direction) {
    // With x first, +Z gives 0 and +X gives pi/2.
    return std::atan2(direction.x, direction.z);
}

glm::quat YawRotation(float yaw) {
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

std::optional<glm::quat> TurnedToward(glm::quat current, glm::quat target, float frameTime) {
    const float dot = glm::dot(current, target);
    // Absolute because a dot near -1 also means equal rotations; the limit is about 0.16 degrees.
    if (std::abs(dot) > 0.999999f) return std::nullopt;
    // A 0.02 s frame gives 0.2; the cap stops frames over 0.1 s overshooting.
    const float factor = std::clamp(frameTime * 10.0f, 0.0f, 0.99f);
    // The shorter way round: q and -q are the same rotation.
    const glm::quat to = dot < 0.0f ? -target : target;
    return glm::normalize(current + (to - current) * factor);
}

void TurnToYaw(engine::Transform& transform, float yaw, float frameTime) {
    if (const std::optional<glm::quat> turned =
            TurnedToward(transform.Rotation(), YawRotation(yaw), frameTime)) {
        transform.SetRotation(*turned);
    }
}

}  // namespace Scripts::Helpers
