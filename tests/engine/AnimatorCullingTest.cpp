#include "SceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorCulling.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Counts the calls of the clip event handler "Step".
class StepCounter final : public Component {
public:
    StepCounter() {
        ExposeMethod("Step", [this] { ++steps; });
    }
    int steps = 0;
};

// A camera at the origin looking along +Z, and figures whose arm turns 40 degrees a second
// about X, with a clip event at 0.5 seconds of each 2-second pass.
class AnimatorCullingTest : public SceneFixture {
protected:
    struct Figure {
        Animator* animator;
        Transform* arm;
        StepCounter* counter;
    };

    void Build(bool withCulling = true) {
        Load([&](Scene& scene) {
            SceneObject& camera = scene.CreateObject("Camera");
            camera.AddComponent<Camera>();
            if (withCulling) scene.GetContainer().Bind(camera.AddComponent<AnimatorCulling>());
            ahead =
                MakeFigure(scene, "Ahead", {0, 0, 10}, Animator::CullingMode::CullUpdateTransforms);
            behind = MakeFigure(scene, "Behind", {0, 0, -10},
                                Animator::CullingMode::CullUpdateTransforms);
            always = MakeFigure(scene, "Always", {0, 0, -10}, Animator::CullingMode::AlwaysAnimate);
        });
    }
    void Draw() {
        App().SetRenderer([](const Scene&) {});
    }
    static float ArmAngle(const Figure& figure) { return figure.arm->LocalEulerAngles().x; }

    Figure ahead{}, behind{}, always{};

private:
    static Figure MakeFigure(Scene& scene, const char* name, glm::vec3 position,
                             Animator::CullingMode mode) {
        SceneObject& unit = scene.CreateObject(name);
        unit.GetTransform().SetPosition(position);
        Transform& arm = scene.CreateObject("Arm", &unit.GetTransform()).GetTransform();
        auto& animator = unit.AddComponent<Animator>(std::vector<AnimatorState>{
            {"Swing",
             2.0f,
             true,
             {{0.5f, "Step"}},
             {PartTrack{"Arm", PartProperty::Rotation, {{0.0f, {0, 0, 0}}, {2.0f, {80, 0, 0}}}}}}});
        animator.SetCullingMode(mode, 1.0f);
        return {&animator, &arm, &unit.AddComponent<StepCounter>()};
    }
};

TEST_F(AnimatorCullingTest, Headless_ACullingAnimatorKeepsItsClockAndEventsButLeavesTheParts) {
    Build();
    RunFrames(6, 0.1);  // 0.6 seconds

    for (const Figure* figure : {&ahead, &behind}) {
        EXPECT_FLOAT_EQ(ArmAngle(*figure), 0.0f);
        EXPECT_NEAR(figure->animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4f);
        EXPECT_EQ(figure->counter->steps, 1);
    }
    EXPECT_NEAR(ArmAngle(always), 24.0f, 1e-3f);
    EXPECT_EQ(always.counter->steps, 1);

    // Gameplay that reads the pose gets the one of the present time.
    ahead.animator->UpdatePose();
    EXPECT_NEAR(ArmAngle(ahead), 24.0f, 1e-3f);
    ahead.animator->SetEnabled(false);
    RunFrames(2, 0.1);
    ahead.animator->UpdatePose();
    EXPECT_NEAR(ArmAngle(ahead), 24.0f, 1e-3f);
}

TEST_F(AnimatorCullingTest,
       Drawn_OnlyFiguresInTheCameraViewArePosed_AndOneComingIntoViewCatchesUp) {
    Build();
    Draw();
    RunFrames(5, 0.1);
    EXPECT_NEAR(ArmAngle(ahead), 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ArmAngle(behind), 0.0f);
    EXPECT_NEAR(ArmAngle(always), 20.0f, 1e-3f);

    behind.animator->GetTransform().SetPosition({0, 0, 20});
    RunFrames(1, 0.1);
    EXPECT_NEAR(ArmAngle(behind), 24.0f, 1e-3f);

    // With the culling camera off the scene is drawn from elsewhere: every figure is posed.
    behind.animator->GetTransform().SetPosition({0, 0, -10});
    ActiveScene().FindFirst<Camera>()->SetEnabled(false);
    RunFrames(1, 0.1);
    EXPECT_NEAR(ArmAngle(behind), 28.0f, 1e-3f);

    // Once nothing is drawn, no figure is seen.
    App().SetRenderer({});
    RunFrames(1, 0.1);
    EXPECT_NEAR(ArmAngle(ahead), 28.0f, 1e-3f);
    EXPECT_NEAR(ArmAngle(behind), 28.0f, 1e-3f);
}

TEST_F(AnimatorCullingTest, WithoutACullingView_EveryAnimatorPoses) {
    Build(false);
    RunFrames(5, 0.1);
    EXPECT_NEAR(ArmAngle(behind), 20.0f, 1e-3f);
    EXPECT_NEAR(ArmAngle(ahead), 20.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
