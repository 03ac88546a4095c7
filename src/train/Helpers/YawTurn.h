#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Scripts::Helpers {

// Radians about +Y that face along the direction's horizontal part.
float YawOf(glm::vec3 direction);
// Turns a step of 10 x frame time (at most 0.99) of the way toward the yaw, by normalised
// linear interpolation the shorter way round; nothing once within a hair of it.
void TurnToYaw(engine::Transform& transform, float yaw, float frameTime);

}  // namespace Scripts::Helpers
