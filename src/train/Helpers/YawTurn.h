#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {
class Transform;
}

namespace Scripts::Helpers {

// Radians about +Y that face along the direction's horizontal part.
float YawOf(glm::vec3 direction);
// The rotation by the yaw about +Y.
glm::quat YawRotation(float yaw);
// The rotation a step of 10 x frame time (at most 0.99) of the way from `current` toward the
// target, by normalised linear interpolation the shorter way round; none once within a hair of
// it.
std::optional<glm::quat> TurnedToward(glm::quat current, glm::quat target, float frameTime);
// Turns the transform by that step toward the yaw.
void TurnToYaw(engine::Transform& transform, float yaw, float frameTime);

}  // namespace Scripts::Helpers
