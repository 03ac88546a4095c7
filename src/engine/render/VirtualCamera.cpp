/*
 * Keeps a shared list of active virtual cameras and works out what each one shows. Activated and
 * Deactivated maintain the list, whose order decides between equal priorities, and Live searches
 * it for one scene. CurrentPose stores nothing: it reads the targets anew on each call, so its
 * result follows them as they move.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Transform.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};

// Active virtual cameras of every scene, in the order they were enabled. Handles, so that a
// camera freed without its callbacks is only skipped. Main thread only.
std::vector<Handle<VirtualCamera>>& Candidates() {
    static std::vector<Handle<VirtualCamera>> candidates;
    return candidates;
}

}  // namespace

VirtualCamera* VirtualCamera::Live(const Scene& scene) {
    auto& candidates = Candidates();
    std::erase_if(candidates, [](const Handle<VirtualCamera>& camera) { return !camera; });
    VirtualCamera* live = nullptr;
    for (const Handle<VirtualCamera>& camera : candidates) {
        if (&camera->GetScene() != &scene) continue;
        // The >= lets a later entry win a tie: with priorities 10, 20 and 20 in list order, the
        // third camera is live.
        if (live == nullptr || camera->Priority() >= live->Priority()) live = camera.Get();
    }
    return live;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN is refused too; the previous value then stays in
    // force.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("virtual camera '{}': field of view {} refused, it must be in (0, 180) degrees",
                   GetObject().Name(), degrees);
        return;
    }
    _fieldOfView = degrees;
}

void VirtualCamera::SetFollow(SceneObject* target, glm::vec3 offset, OffsetSpace space) {
    _follow = target;
    _followOffset = offset;
    _followSpace = space;
}

void VirtualCamera::SetLookAt(SceneObject* target, glm::vec3 offset) {
    _lookAt = target;
    _lookAtOffset = offset;
}

VirtualCamera::Pose VirtualCamera::CurrentPose() const {
    const Transform& own = GetTransform();
    Pose pose{own.Position(), own.Rotation(), _fieldOfView};
    if (const SceneObject* follow = _follow.Get()) {
        const Transform& target = follow->GetTransform();
        // In Target space the offset swings with the target: (0, 0, -5) becomes (-5, 0, 0) once
        // the target has turned 90 degrees about +Y.
        const glm::vec3 offset =
            _followSpace == OffsetSpace::Target ? target.Rotation() * _followOffset : _followOffset;
        pose.position = target.Position() + offset;
    }
    if (const SceneObject* lookAt = _lookAt.Get()) {
        // Measured from the followed position, so the follow step has to come first.
        const glm::vec3 direction =
            lookAt->GetTransform().Position() + _lookAtOffset - pose.position;
        // A target closer than about a millionth of a unit gives no direction to normalize; the
        // object's own rotation stays.
        if (glm::dot(direction, direction) > 1e-12f) {
            const glm::vec3 forward = glm::normalize(direction);
            // Looking straight up or down, world forward stands in for up.
            const glm::vec3 up =
                std::abs(glm::dot(forward, WorldUp)) > 0.9999f ? WorldForward : WorldUp;
            pose.rotation = glm::quatLookAtLH(forward, up);
        }
    }
    return pose;
}

void VirtualCamera::Activated() {
    // Joining at the end makes a camera that is enabled again the newest among its equals.
    Candidates().emplace_back(this);
}

void VirtualCamera::Deactivated() {
    std::erase(Candidates(), Handle<VirtualCamera>(this));
}

}  // namespace engine
