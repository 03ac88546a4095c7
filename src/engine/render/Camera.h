#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

class Input;

// A perspective camera at its object's position and rotation, looking along the object's
// forward (+Z) with its up (+Y) up; scale is ignored. Screen points are pixels from the
// bottom-left corner of the camera's picture (the space of Input's pointer), with z the depth:
// world units in front of the camera along its forward.
class Camera final : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // The first active, enabled camera on an object tagged "MainCamera"; null when none.
    static Camera* Main(const Scene& scene);

    // Vertical, in degrees; refused with an error in the log unless in (0, 180).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Refused with an error in the log unless 0 < near < far.
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearDistance, float farDistance);

    // The picture's size: the viewport when one is set, otherwise the Input's screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Sizes below one pixel are refused with an error in the log.
    void SetViewport(int width, int height);
    void ClearViewport() { _viewport = glm::ivec2(0); }

    // World to camera space, and camera space to clip space with depth from -1 (near) to 1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // The world point under screen point (x, y) at depth z.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    // Screen pixels that one world unit across the view spans at that depth.
    float PixelsPerUnitAt(float depth) const;
    // From the near clip plane through the screen point.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

protected:
    // Takes the Input for the screen size, when the scene has one.
    void Inject(Container& container) override;

private:
    // The camera-space direction through a screen point, scaled to depth 1.
    glm::vec3 ViewDirection(glm::vec2 screenPoint) const;
    glm::vec2 PixelSize() const;

    const Input* _input = nullptr;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    glm::ivec2 _viewport{0};
};

}  // namespace engine
