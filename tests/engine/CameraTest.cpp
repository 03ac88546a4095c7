/*
 * Checks the arithmetic between world and screen, the rig that moves the camera between virtual
 * cameras, and the world text drawn through it. The camera tests load a single tagged camera and
 * compare projections with values worked out by hand or with their own inverse. The rig tests load
 * one real camera and three virtual ones, change priorities or targets, and run frames, since the
 * rig acts as frames pass. Screen points hold pixels in x and y, with y growing upward, and in z
 * the depth along the view direction rather than the distance from the camera.
 */
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenService.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public SceneFixture {
protected:
    // Replaces the scene and points camera at the new component, so a test may call it repeatedly
    // but must not keep the old reference. The tag is what Camera::Main looks for; the object's
    // name does not count.
    Camera& BuildCamera(glm::vec3 position, glm::vec3 eulerDegrees) {
        Load([&](Scene& scene) {
            SceneObject& object = scene.CreateObject("Main Camera");
            object.SetTag(std::string(Camera::MainCameraTag));
            object.GetTransform().SetPosition(position);
            object.GetTransform().SetEulerAngles(eulerDegrees);
            camera = &object.AddComponent<Camera>();
        });
        return *camera;
    }

    Camera* camera = nullptr;
};

TEST_F(CameraTest, RayThroughAScreenPoint_RoundTripsWithWorldToScreen) {
    const glm::ivec2 screens[] = {{1080, 1920}, {1920, 1080}};
    for (const glm::ivec2 screen : screens) {
        // Portrait and landscape are both tried, so a mix-up of width and height in the aspect
        // ratio shows up. The size is set before the camera is built.
        App().GetInput().SetScreenSize(screen.x, screen.y);
        BuildCamera({3.0f, 7.0f, -12.0f}, {22.0f, 30.0f, 0.0f});
        const glm::vec2 size(screen);
        const glm::vec2 points[] = {size * 0.5f,
                                    {0.0f, 0.0f},
                                    size,
                                    {size.x * 0.1f, size.y * 0.8f},
                                    {size.x * 0.93f, size.y * 0.27f}};
        for (const glm::vec2 point : points) {
            SCOPED_TRACE(::testing::Message()
                         << screen.x << "x" << screen.y << " at " << point.x << ", " << point.y);
            const Ray ray = camera->ScreenPointToRay(point);
            EXPECT_NEAR(glm::length(ray.Direction()), 1.0f, 1e-5f);
            // The ray starts on the near plane and not at the eye, so the depth of its origin
            // equals the near distance.
            EXPECT_NEAR(camera->WorldToScreenPoint(ray.Origin()).z, camera->NearClipPlane(), 1e-4f);
            float previousDepth = 0.0f;
            // Points along one ray must fall on the same pixel while their depth keeps growing.
            // Feeding pixel and depth back must return the same world point.
            for (const float distance : {1.0f, 10.0f, 100.0f}) {
                const glm::vec3 screenPoint = camera->WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(screenPoint.x, point.x, 0.05f);
                EXPECT_NEAR(screenPoint.y, point.y, 0.05f);
                EXPECT_GT(screenPoint.z, previousDepth);
                previousDepth = screenPoint.z;
                ExpectNear(camera->ScreenToWorldPoint(screenPoint), ray.GetPoint(distance), 1e-3f);
            }
        }
    }
}

TEST_F(CameraTest, ScreenToWorldPoint_PlacesThePointAtThatDepthAlongTheView) {
    struct Case {
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 screenPoint;
        glm::vec3 expected;
    };
    // A 90-degree square view: the picture's edges are at 45 degrees from the forward.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {50, 50, 10}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 0}, {100, 100, 5}, {5, 5, 5}},
        {{0, 0, 0}, {0, 0, 0}, {0, 50, 2}, {-2, 0, 2}},
        {{1, 2, 3}, {0, 90, 0}, {50, 50, 4}, {5, 2, 3}},
        {{0, 10, 0}, {90, 0, 0}, {50, 100, 10}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        BuildCamera(c.position, c.euler);
        camera->SetFieldOfView(90.0f);
        // The square viewport gives an aspect ratio of 1, without which the expected x values
        // would not hold.
        camera->SetViewport(100, 100);
        ExpectNear(camera->ScreenToWorldPoint(c.screenPoint), c.expected, 1e-4f);
        ExpectNear(camera->WorldToScreenPoint(c.expected), c.screenPoint, 1e-3f);
    }
}

TEST_F(CameraTest, Matrices_ProjectAsWorldToScreenDoes) {
    BuildCamera({-4.0f, 3.0f, 2.0f}, {15.0f, -40.0f, 5.0f});
    // Set before the matrices are fetched, because the near and far mapping checked at the end
    // depends on these distances.
    camera->SetClipPlanes(0.5f, 200.0f);
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (const glm::vec3 world : {glm::vec3(-10, 1, 20), glm::vec3(0, 0, 10), glm::vec3(3, 8, 4)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // Dividing by w gives coordinates from -1 to 1, which the checks below stretch to 0 up to
        // the size in pixels. The w itself must equal the depth that WorldToScreenPoint puts in z.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * camera->PixelWidth(), screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * camera->PixelHeight(), screen.y, 0.05f);
        EXPECT_NEAR(clip.w, screen.z, 1e-4f);
    }
    // View space looks along +Z, so the points ahead have a positive z. The near plane maps to -1
    // and the far plane to 1, the depth range OpenGL uses.
    const glm::vec4 nearPoint = camera->ProjectionMatrix() * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 farPoint = camera->ProjectionMatrix() * glm::vec4(0, 0, 200.0f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
}

TEST_F(CameraTest, Settings_OutOfRangeAreRefusedAndMainNeedsTheTag) {
    BuildCamera({}, {});
    // Capturing starts after the load, so that only the refused settings are counted: five calls,
    // five lines.
    LogCapture log;
    camera->SetFieldOfView(0.0f);
    camera->SetFieldOfView(180.0f);
    camera->SetClipPlanes(0.0f, 10.0f);
    // Equal planes are refused as well, since they would leave no depth range to divide by.
    camera->SetClipPlanes(5.0f, 5.0f);
    camera->SetViewport(0, 100);
    EXPECT_EQ(log.Lines().size(), 5u);
    // A refused call must leave the setting untouched, so these are still the defaults, and the
    // width still follows the screen.
    EXPECT_EQ(camera->FieldOfView(), 60.0f);
    EXPECT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_EQ(camera->FarClipPlane(), 1000.0f);
    EXPECT_EQ(camera->PixelWidth(), App().GetInput().ScreenWidth());

    EXPECT_EQ(Camera::Main(ActiveScene()), camera);
    camera->GetObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(ActiveScene()), nullptr);
}

class CameraRigTest : public SceneFixture {
protected:
    // The priority is set after the component is added, and all three cameras start enabled. The
    // position given here is also where a virtual camera stays while it follows nothing.
    VirtualCamera& AddVirtualCamera(Scene& scene, const char* name, int priority,
                                    glm::vec3 position) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        VirtualCamera& added = object.AddComponent<VirtualCamera>();
        added.SetPriority(priority);
        return added;
    }

    void Build() {
        Load([&](Scene& scene) {
            SceneObject& cameraObject = scene.CreateObject("Main Camera");
            camera = &cameraObject.AddComponent<Camera>();
            rig = &cameraObject.AddComponent<CameraRig>();
            menu = &AddVirtualCamera(scene, "Menu", 10, {0, 5, -10});
            attack = &AddVirtualCamera(scene, "Attack", 20, {0, 8, -14});
            spare = &AddVirtualCamera(scene, "Spare", 5, {9, 9, 9});
        });
        // Subscribing after the load is early enough, because the rig makes its first choice
        // during the first frame. That choice is therefore the first entry in changes.
        rig->LiveCameraChanged.Subscribe(
            [this](VirtualCamera& live) { changes.push_back(live.GetObject().Name()); });
    }

    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    VirtualCamera* menu = nullptr;
    VirtualCamera* attack = nullptr;
    VirtualCamera* spare = nullptr;
    std::vector<std::string> changes;
};

TEST_F(CameraRigTest, HighestPriority_GoesLiveAtOnceAndChangesBlendOver) {
    Build();
    RunFrames(1);
    // Nothing was live before, so there is no pose to blend from and the camera jumps straight to
    // the winner.
    EXPECT_EQ(rig->LiveCamera(), attack);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {0, 8, -14}, 1e-5f);

    spare->SetPriority(100);
    rig->SetBlendSeconds(0.5f);
    RunFrames(15);  // a quarter of a second
    EXPECT_EQ(rig->LiveCamera(), spare);
    EXPECT_TRUE(rig->IsBlending());
    const glm::vec3 halfway = CameraPosition();
    // The two ends lie about 24.7 units apart, so at half time the camera must be well away from
    // both. The path between them is left open, and only the end points are compared exactly.
    EXPECT_GT(glm::distance(halfway, glm::vec3(0, 8, -14)), 1.0f);
    EXPECT_GT(glm::distance(halfway, glm::vec3(9, 9, 9)), 1.0f);
    RunFrames(15);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {9, 9, 9}, 1e-4f);

    spare->SetEnabled(false);
    // A blend time of zero makes the next change a cut, done within one frame. With the spare off,
    // Attack at 20 again beats Menu at 10.
    rig->SetBlendSeconds(0.0f);
    RunFrames(1);
    EXPECT_EQ(rig->LiveCamera(), attack);
    ExpectNear(CameraPosition(), {0, 8, -14}, 1e-5f);
    EXPECT_EQ(changes, (std::vector<std::string>{"Attack", "Spare", "Attack"}));
}

TEST_F(CameraRigTest, EqualPriorities_TheOneEnabledLastWinsAndAPausedGameStillBlends) {
    Build();
    rig->SetBlendSeconds(0.2f);
    RunFrames(1);
    menu->SetPriority(20);
    // Switching the object off and on makes Menu the camera enabled last, which breaks the tie at
    // priority 20.
    menu->GetObject().SetActive(false);
    menu->GetObject().SetActive(true);
    Clock().SetTimeScale(0.0f);
    // The blend of 0.2 seconds takes twelve frames and one is to spare. It must finish although
    // game time is stopped, so blending has to use unscaled time.
    RunFrames(13);
    EXPECT_EQ(rig->LiveCamera(), menu);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {0, 5, -10}, 1e-4f);
}

TEST_F(CameraRigTest, LiveCamera_FollowsAndLooksAtItsTargets) {
    Build();
    SceneObject& train = ActiveScene().CreateObject("Train");
    train.GetTransform().SetEulerAngles({0, 90, 0});
    // The offset is turned with the train because of OffsetSpace::Target. In world space the
    // camera would sit at -Z instead of behind the train.
    attack->SetFollow(&train, {0, 4, -6}, VirtualCamera::OffsetSpace::Target);
    attack->SetLookAt(&train, {0, 1, 0});
    attack->SetFieldOfView(40.0f);
    for (const glm::vec3 trainPosition : {glm::vec3(0, 0, 0), glm::vec3(25, 0, 3)}) {
        train.GetTransform().SetPosition(trainPosition);
        // For the second position this gives (25, 0, 3) + (-6, 4, 0) = (19, 4, 3). It has to be
        // reached in a single frame, so following adds no lag.
        RunFrames(1);
        // Turned 90 degrees, the train's back (-Z) is world -X.
        const glm::vec3 expected = trainPosition + glm::vec3(-6, 4, 0);
        ExpectNear(CameraPosition(), expected, 1e-4f);
        const glm::vec3 towardTarget =
            glm::normalize(trainPosition + glm::vec3(0, 1, 0) - expected);
        ExpectNear(camera->GetTransform().Forward(), towardTarget, 1e-4f);
    }
    EXPECT_EQ(camera->FieldOfView(), 40.0f);

    // Once its target is gone the camera falls back to its own transform instead of using a dead
    // object.
    ActiveScene().DestroyNow(train);
    RunFrames(1);
    ExpectNear(CameraPosition(), {0, 8, -14}, 1e-5f);
}

TEST_F(CameraTest, WorldText_IsCentredOnItsPointAndShrinksWithDistance) {
    BuildCamera({0, 0, 0}, {0, 0, 0});
    camera->SetFieldOfView(90.0f);  // at depth d the picture is 2d units tall
    struct Case {
        const char* name;
        glm::vec3 position;
        std::string text;
        float alpha;
        std::optional<float> pixelSize;
    };
    // At depth 5 the 1920 pixels cover 10 units, or 192 per unit, so a label 0.5 units high takes
    // 96 pixels. At depth 10 a unit has only 96 pixels and the label 48. No value in the last
    // column means the label must not be seen at all.
    const Case cases[] = {
        {"5 m ahead: 1920 pixels show 10 m", {0, 0, 5}, "12", 1.0f, 0.5f * 192.0f},
        {"twice as far, half the size", {1, 2, 10}, "12", 1.0f, 0.5f * 96.0f},
        {"behind the camera", {0, 0, -5}, "12", 1.0f, std::nullopt},
        {"nearer than the near plane", {0, 0, 0.1f}, "12", 1.0f, std::nullopt},
        {"faded out", {0, 0, 5}, "12", 0.0f, std::nullopt},
        {"empty", {0, 0, 5}, "", 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = ActiveScene().CreateObject("Damage");
        object.GetTransform().SetPosition(c.position);
        auto& label = object.AddComponent<WorldText>();
        label.SetText(c.text);
        label.SetColor({1, 0, 0, c.alpha});
        const std::optional<WorldText::OnScreen> seen = label.SeenBy(*camera);
        ASSERT_EQ(seen.has_value(), c.pixelSize.has_value());
        // Both sides are empty here, as the assertion above has just shown, so there is nothing to
        // measure.
        if (!seen) continue;
        EXPECT_NEAR(seen->pixelSize, *c.pixelSize, 1e-2f);
        const glm::vec2 expected(camera->WorldToScreenPoint(c.position));
        EXPECT_NEAR(seen->center.x, expected.x, 1e-3f);
        EXPECT_NEAR(seen->center.y, expected.y, 1e-3f);
    }
}

TEST_F(CameraTest, DamageNumber_RisesAndFadesByTweens) {
    BuildCamera({0, 0, 0}, {0, 0, 0});
    SceneObject& object = ActiveScene().CreateObject("Damage");
    object.GetTransform().SetPosition({0, 1, 5});
    auto& label = object.AddComponent<WorldText>();
    label.SetText("7");
    ActiveScene().Tweens().Move(object.GetTransform(), {0, 2, 5}, 0.5f);
    FadeWorldText(ActiveScene().Tweens(), label, 0.0f, 0.5f);
    // Read before any frame runs, as the reference height for the rise.
    const float startY = label.SeenBy(*camera)->center.y;
    RunFrames(15);
    // An assertion and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(label.SeenBy(*camera).has_value());
    EXPECT_GT(label.SeenBy(*camera)->center.y, startY);
    EXPECT_GT(label.GetColor().a, 0.0f);
    EXPECT_LT(label.GetColor().a, 1.0f);
    // With the first fifteen this makes 35 frames, past the 30 that half a second takes. Alpha has
    // reached 0, so the label counts as unseen.
    RunFrames(20);
    EXPECT_FALSE(label.SeenBy(*camera).has_value());
}

}  // namespace
}  // namespace engine::testing
