/*
 * Builds a frame's view values in two stages: Look fills in fog, ambient light and background from
 * the settings, and From adds the camera's matrix, position and axes to that result.
 */
#include "engine/render/SceneView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

SceneView SceneView::Look(const RenderSettings* settings) {
    const RenderSettings defaults;
    const RenderSettings& look = settings != nullptr ? *settings : defaults;
    SceneView view;
    view.ambient = look.AmbientLight();
    // With fog off, `fog` stays empty and the background keeps DefaultBackground.
    if (look.FogEnabled()) {
        view.fog = look.GetFogMode();
        view.fogColor = look.FogColor();
        view.fogDensity = look.FogDensity();
        view.fogStart = look.FogStart();
        view.fogEnd = look.FogEnd();
        view.background = look.FogColor();
    }
    return view;
}

SceneView SceneView::From(const Camera& camera, const RenderSettings* settings) {
    SceneView view = Look(settings);
    const Transform& transform = camera.GetTransform();
    // Applied right to left: world to camera space first, then the projection.
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    view.cameraPosition = transform.Position();
    view.cameraRight = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    view.cameraUp = transform.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return view;
}

}  // namespace engine
