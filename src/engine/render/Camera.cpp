/*
 * Maps between world space and a picture in pixels in two ways that must agree: matrices for
 * drawing, and direct trigonometry for single points and rays. Both start from the object's
 * position and rotation, the vertical field of view and the picture's size, and compute their
 * result anew on every call. The setters keep the old value when they refuse a new one, so the
 * projection code divides by the field of view's tangent without checking it again.
 */
#include "engine/render/Camera.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

// Depth used for a point in the camera's own plane, which has no screen position.
constexpr float MinimumDepth = 1e-6f;

}  // namespace

Camera* Camera::Main(const Scene& scene) {
    for (Camera* camera : scene.FindAll<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetObject().CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::Inject(Container& container) {
    _input = container.TryResolve<Input>();
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("camera '{}': field of view {} refused, it must be in (0, 180) degrees",
                   GetObject().Name(), degrees);
        return;
    }
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!(nearDistance > 0.0f && nearDistance < farDistance && std::isfinite(farDistance))) {
        Log::Error("camera '{}': clip planes {} to {} refused, they need 0 < near < far",
                   GetObject().Name(), nearDistance, farDistance);
        return;
    }
    _near = nearDistance;
    _far = farDistance;
}

int Camera::PixelWidth() const {
    // SetViewport stores both sides at 1 or more and ClearViewport zeroes both, so width and
    // height change source together. Without an Input the defaults stand in.
    if (_viewport.x > 0) return _viewport.x;
    return _input != nullptr ? _input->ScreenWidth() : Input::DefaultScreenWidth;
}

int Camera::PixelHeight() const {
    if (_viewport.y > 0) return _viewport.y;
    return _input != nullptr ? _input->ScreenHeight() : Input::DefaultScreenHeight;
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetViewport(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("camera '{}': viewport {} x {} refused", GetObject().Name(), width, height);
        return;
    }
    _viewport = {width, height};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform.Position()) *
                                    glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local =
        glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    // Keeps the division below finite while preserving the sign. A point behind the camera keeps
    // its negative depth, so its x and y come out mirrored through the centre.
    const float depth =
        std::abs(local.z) < MinimumDepth ? std::copysign(MinimumDepth, local.z) : local.z;
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // With a 90 degree field of view tanHalf is 1, so a point 5 up at depth 10 gives ndc.y 0.5,
    // which in a picture 600 high is pixel 450.
    const glm::vec2 ndc{local.x / (depth * tanHalf * Aspect()), local.y / (depth * tanHalf)};
    const glm::vec2 screen = (ndc + 1.0f) * 0.5f * PixelSize();
    // Returns the true depth, not the clamped one; callers can tell a point behind the camera by z
    // below 0.
    return {screen, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    const Transform& transform = GetTransform();
    // ViewDirection has z = 1, so multiplying by z gives a point at that depth along the forward
    // axis, not at that distance from the camera.
    const glm::vec3 local = ViewDirection(glm::vec2(screenPoint)) * screenPoint.z;
    return transform.Position() + transform.Rotation() * local;
}

float Camera::PixelsPerUnitAt(float depth) const {
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return static_cast<float>(PixelHeight()) / (2.0f * depth * tanHalf);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = ViewDirection(screenPoint);
    // The origin lies on the near plane because local has depth 1. The direction passed on is
    // longer than one unit away from the picture's centre.
    return Ray(transform.Position() + transform.Rotation() * (local * _near),
               transform.Rotation() * local);
}

glm::vec3 Camera::ViewDirection(glm::vec2 screenPoint) const {
    // Inverts the pixel step of WorldToScreenPoint: x = 600 in a picture 800 wide gives 0.5.
    // Change the two together.
    const glm::vec2 ndc = screenPoint / PixelSize() * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f};
}

glm::vec2 Camera::PixelSize() const {
    return {static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
}

}  // namespace engine
