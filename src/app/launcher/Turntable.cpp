/*
 * Premultiplies a small yaw onto the rotation each frame, so even a tilted object turns about the
 * vertical.
 */
#include "app/launcher/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void Turntable::Step() {
    engine::Transform& transform = GetTransform();
    const glm::quat turn = engine::Transform::EulerToQuaternion(
        {0.0f, _degreesPerSecond * GetTime().DeltaTime(), 0.0f});
    transform.SetRotation(turn * transform.Rotation());
}

}  // namespace app
