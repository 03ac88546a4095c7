#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// Sits on the real camera's object and puts it, every LateStep, where the live virtual camera
// shows from (VirtualCamera::Live), field of view included when the object has a Camera.
// When another camera goes live the rig blends from where the camera is to it over
// BlendSeconds of real time, so a paused game still finishes the move; the first camera is cut
// to at once.
class CameraRig final : public Component {
public:
    static constexpr float DefaultBlendSeconds = 0.5f;

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    float BlendSeconds() const { return _blendSeconds; }
    // 0 cuts; negative values count as 0.
    void SetBlendSeconds(float seconds);

    // Raised in LateStep when another virtual camera goes live, before the camera moves.
    Event<CameraRig, VirtualCamera&> LiveCameraChanged;

protected:
    // Every frame, after routines and tweens: follows the live camera.
    void LateStep() override;

private:
    VirtualCamera::Pose ShownPose() const;
    void Show(const VirtualCamera::Pose& pose);

    Handle<VirtualCamera> _live;
    VirtualCamera::Pose _blendFrom;
    float _blendSeconds = DefaultBlendSeconds;
    float _blendElapsed = 0.0f;
    bool _blending = false;
    bool _showing = false;
};

}  // namespace engine
