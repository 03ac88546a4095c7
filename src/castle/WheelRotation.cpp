/*
 * Adds a small turn to its object's rotation each frame.
 */
#include "castle/WheelRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

void WheelRotation::Step() {
    engine::Transform& transform = GetTransform();
    const float degrees = settings.speed * GetTime().DeltaTime();
    // Multiplying on the right turns about the object's own z axis; 50 degrees per second over
    // 0.02 seconds is 1 degree.
    transform.SetLocalRotation(transform.LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
