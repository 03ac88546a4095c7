/*
 * Drives its object from the live virtual camera: LateStep notices a change of camera, fixes the
 * starting pose, announces the change and then shows either the live pose or a mix on the way to
 * it. The start stays frozen during a blend while the target is read again every step, so the move
 * ends on a camera that is itself moving.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

void CameraRig::SetBlendSeconds(float seconds) {
    // A change during a blend applies to that blend, since its progress is measured against this
    // value; 0 ends it at the next step.
    _blendSeconds = std::max(seconds, 0.0f);
}

void CameraRig::LateStep() {
    VirtualCamera* live = VirtualCamera::Live(GetScene());
    if (live == nullptr) return;
    if (live != _live.Get()) {
        _blending = _showing && _blendSeconds > 0.0f;
        // Taken from the object itself, so a change in the middle of a blend starts from the mixed
        // pose without a jump.
        _blendFrom = ShownPose();
        _blendElapsed = 0.0f;
        _live = live;
        LiveCameraChanged.Raise(*live);
        // Handlers may destroy this rig or the new camera, so both are checked before any member
        // is used further.
        if (!Life().IsAlive() || !_live) return;
    }
    VirtualCamera::Pose pose = _live->CurrentPose();
    if (_blending) {
        _blendElapsed += GetTime().UnscaledDeltaTime();
        // Summed float frame times may land a hair short of the blend's length.
        const float t = _blendElapsed + static_cast<float>(Time::Tolerance) >= _blendSeconds
                            ? 1.0f
                            : _blendElapsed / _blendSeconds;
        _blending = t < 1.0f;
        const float weight = Eased(Ease::InOutQuad, t);
        pose.position = glm::mix(_blendFrom.position, pose.position, weight);
        pose.rotation = glm::slerp(_blendFrom.rotation, pose.rotation, weight);
        pose.fieldOfView = glm::mix(_blendFrom.fieldOfView, pose.fieldOfView, weight);
    }
    Show(pose);
}

VirtualCamera::Pose CameraRig::ShownPose() const {
    const Camera* camera = GetComponent<Camera>();
    return {GetTransform().Position(), GetTransform().Rotation(),
            camera != nullptr ? camera->FieldOfView() : VirtualCamera::Pose{}.fieldOfView};
}

void CameraRig::Show(const VirtualCamera::Pose& pose) {
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
    _showing = true;
}

}  // namespace engine
