#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A place to show the scene from. The CameraRig puts the real camera where the live virtual
// camera is: the active, enabled one of highest priority (of equals, the one enabled last).
// Without targets it shows from its own object; a follow target moves it, a look-at target
// turns it.
class VirtualCamera final : public Component {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    enum class OffsetSpace {
        // The offset is a world vector.
        World,
        // The offset turns with the target's rotation.
        Target,
    };

    // The live camera of the scene; null when no virtual camera is active and enabled.
    static VirtualCamera* Live(const Scene& scene);

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // Vertical, in degrees, for the rig to give to the camera; refused with an error in the log
    // unless in (0, 180).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);

    // Null clears the target.
    void SetFollow(SceneObject* target, glm::vec3 offset = glm::vec3(0.0f),
                   OffsetSpace space = OffsetSpace::World);
    SceneObject* Follow() const { return _follow.Get(); }
    void SetLookAt(SceneObject* target, glm::vec3 offset = glm::vec3(0.0f));
    SceneObject* LookAt() const { return _lookAt.Get(); }

    // Where it shows from now, with its targets where they are now.
    Pose CurrentPose() const;

protected:
    // Joins the candidates for live camera.
    void Activated() override;
    // Leaves them.
    void Deactivated() override;

private:
    Handle<SceneObject> _follow;
    glm::vec3 _followOffset{0.0f};
    OffsetSpace _followSpace = OffsetSpace::World;
    Handle<SceneObject> _lookAt;
    glm::vec3 _lookAtOffset{0.0f};
    int _priority = 10;
    float _fieldOfView = 60.0f;
};

}  // namespace engine
