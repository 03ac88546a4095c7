#pragma once

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class Camera;

// What the 3D pass of one frame needs: the camera's matrices and axes, the fog, the light and
// the colour behind everything.
struct SceneView {
    // Behind the scene without fog; with fog, the fog colour, so that far objects fade into it.
    static constexpr Color DefaultBackground{0.55f, 0.72f, 0.9f, 1.0f};
    // Toward the sun, which lights from above, a little from the left and the front.
    static constexpr glm::vec3 SunDirection{-0.35f, 0.85f, -0.4f};
    static constexpr Color SunColor{0.85f, 0.85f, 0.8f, 1.0f};

    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    std::optional<FogMode> fog;
    Color fogColor{0.0f};
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    Color background = DefaultBackground;

    // The look from the scene's settings (their defaults when there are none), without a camera.
    static SceneView Look(const RenderSettings* settings);
    // The same, seen from the camera.
    static SceneView From(const Camera& camera, const RenderSettings* settings);
};

}  // namespace engine
