#pragma once

#include "engine/core/Component.h"
#include "engine/render/Frustum.h"

#include <glm/glm.hpp>

namespace engine {

class Application;
class Camera;

// Tells animators that cull (Animator::CullingMode::CullUpdateTransforms) whether a figure can
// be seen: only in frames that a renderer draws, and then only inside the view of the camera on
// this component's object, as the camera stands when the animators pose (before it follows its
// target in LateStep). Headless, nothing is drawn, so nothing is seen; while that camera is off
// the scene is drawn from another, and every figure counts as seen. The scene binds one in its
// container for its animators to find; without one every animator poses every frame.
class AnimatorCulling final : public Component {
public:
    // A renderer draws the scene each frame.
    bool Drawn() const;
    // Drawn, and the sphere reaches into the camera's view (or the camera is off).
    bool MayShow(glm::vec3 centre, float radius) const;

protected:
    // Takes the application, to ask it whether a renderer draws the scene.
    void Inject(Container& container) override;
    // At creation: takes the camera on this object.
    void Created() override;

private:
    // The camera's view of this frame, worked out by the first animator that asks.
    const Frustum& View() const;

    const Application* _application = nullptr;
    const Camera* _camera = nullptr;
    mutable int _viewFrame = -1;
    mutable Frustum _view{glm::mat4(1.0f)};
};

}  // namespace engine
