/*
 * Decides whether a figure is worth posing, by testing its bounding sphere against the camera's
 * frustum, which is worked out once per frame and reused by later calls.
 */
#include "engine/anim/AnimatorCulling.h"

#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

void AnimatorCulling::Inject(Container& container) {
    // Stays null when the container has no application; Drawn then answers false.
    _application = container.TryResolve<Application>();
}

void AnimatorCulling::Created() {
    _camera = GetComponent<Camera>();
}

bool AnimatorCulling::Drawn() const {
    return _application != nullptr && _application->Renders();
}

bool AnimatorCulling::MayShow(glm::vec3 centre, float radius) const {
    if (!Drawn()) return false;
    // Without its camera the scene is drawn from another one, which this cannot judge.
    if (_camera == nullptr || !_camera->IsActiveAndEnabled()) return true;
    return View().MayShow(centre, radius);
}

// Call only with a camera present, as MayShow ensures. Once worked out, the view stays the same
// for the frame even if the camera moves.
const Frustum& AnimatorCulling::View() const {
    const int frame = GetTime().FrameCount();
    if (frame != _viewFrame) {
        _viewFrame = frame;
        _view = Frustum(_camera->ProjectionMatrix() * _camera->ViewMatrix());
    }
    return _view;
}

}  // namespace engine
