/*
 * Checks how a SceneView is built in two ways: Look takes ambient light, fog and background from
 * optional render settings, and From also takes a camera for the position, axes and matrix. Each
 * test loads a scene through the fixture, puts the needed component on an object, sets it up and
 * then compares the fields of the resulting view.
 */
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SceneViewTest : public SceneFixture {};

TEST_F(SceneViewTest, WithoutFog_TheSceneStandsOnTheDefaultBackground) {
    EXPECT_FALSE(SceneView::Look(nullptr).fog.has_value());
    EXPECT_EQ(SceneView::Look(nullptr).background, SceneView::DefaultBackground);
    Scene& scene = Load();
    auto& settings = scene.CreateObject("Look").AddComponent<RenderSettings>();
    settings.SetAmbientLight({0.1f, 0.2f, 0.3f, 1});
    const SceneView view = SceneView::Look(&settings);
    // Settings are present here but fog was not enabled, so having settings alone must not turn it
    // on.
    EXPECT_FALSE(view.fog.has_value());
    EXPECT_EQ(view.ambient, Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(SceneViewTest, Fog_TakesTheSettingsAndBecomesTheBackground) {
    Scene& scene = Load();
    auto& settings = scene.CreateObject("Look").AddComponent<RenderSettings>();
    settings.SetFogEnabled(true);
    settings.SetFogMode(FogMode::Linear);
    settings.SetFogDistances(5, 50);
    settings.SetFogColor({0.3f, 0.4f, 0.5f, 1});
    const SceneView view = SceneView::Look(&settings);
    // An empty optional never equals a mode, so this also proves that fog is on.
    EXPECT_EQ(view.fog, FogMode::Linear);
    EXPECT_EQ(view.fogStart, 5.0f);
    EXPECT_EQ(view.fogEnd, 50.0f);
    EXPECT_EQ(view.background, Color(0.3f, 0.4f, 0.5f, 1));
}

TEST_F(SceneViewTest, Camera_GivesItsPositionAxesAndMatrices) {
    Scene& scene = Load();
    SceneObject& object = scene.CreateObject("Camera");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetEulerAngles({0, 90, 0});
    const Camera& camera = object.AddComponent<Camera>();
    const SceneView view = SceneView::From(camera, nullptr);
    EXPECT_EQ(view.cameraPosition, glm::vec3(1, 2, 3));
    // Turned to face +x, its right is -z.
    EXPECT_NEAR(glm::distance(view.cameraRight, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(view.cameraUp, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // A point ahead of the camera lands in the middle of the picture.
    const glm::vec4 clip = view.viewProjection * glm::vec4(11, 2, 3, 1);
    // The point (11, 2, 3) is the camera's (1, 2, 3) plus 10 along +x; after the divide by w, 0 is
    // the middle of the -1 to 1 range.
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
