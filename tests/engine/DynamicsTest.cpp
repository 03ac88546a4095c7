/*
 * Runs rigid bodies through a real physics scene and checks where they are after a given time,
 * whether they sleep, and what wakes them. A test builds its scene inside Load from the helpers
 * here, steps it at 0.02 s a frame, and then reads the bodies' transforms and velocities. Resting
 * heights follow from the shapes: the ground's top is at y = 0, so a 0.4 m box lies with its
 * centre at 0.2. Most positions are compared with a tolerance, while bodies that physics must not
 * move at all are compared exactly.
 */
#include "SceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace engine::testing {
namespace {

constexpr int LimbLayer = 12;
constexpr int GhostLayer = 13;

// A static 20 x 1 x 20 m ground box with its top at y = 0, stepped one fixed step a frame.
class DynamicsTest : public SceneFixture {
protected:
    void Step(int count = 1) { RunFrames(count, 0.02); }
    // Adding half a step before the cast rounds to the nearest count, so a quotient just below a
    // whole number does not lose a step: 0.2 s gives 10.5, cut to 10 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

    static void AddGround(Scene& scene) {
        SceneObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    }

    // A dynamic body with one solid collider, made by `addCollider`, at `position`.
    static RigidBody& AddBody(Scene& scene, const char* name, glm::vec3 position,
                              const std::function<void(SceneObject&)>& addCollider) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        addCollider(object);
        return object.AddComponent<RigidBody>();
    }

    static void Box(SceneObject& object) {
        object.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    }

    // Three 0.4 m boxes in a row along x, each joined to the one before at their shared face;
    // kinematic with their colliders off, as a living unit's limbs are.
    std::vector<RigidBody*> AddLimbs(Scene& scene, glm::vec3 at) {
        std::vector<RigidBody*> limbs;
        for (int i = 0; i < 3; ++i) {
            // The spacing equals the box size, so neighbours touch: the centres are at 0, 0.4 and
            // 0.8 m along x from `at`.
            RigidBody& limb = AddBody(scene, "Limb", at + glm::vec3(0.4f * i, 0.0f, 0.0f), Box);
            limb.GetObject().SetLayer(LimbLayer);
            limb.SetKinematic(true);
            limb.GetComponent<BoxCollider>()->SetEnabled(false);
            // The first limb has nothing before it and gets no joint, so three limbs are held by
            // two joints.
            if (!limbs.empty()) {
                auto& joint = limb.GetObject().AddComponent<Joint>();
                joint.SetConnectedBody(limbs.back());
                // Half a box along -x from the limb's centre, which is the face it shares with the
                // limb before.
                joint.SetAnchor({-0.2f, 0.0f, 0.0f});
            }
            limbs.push_back(&limb);
        }
        return limbs;
    }

    // Switches collider and kinematic state together, so a limb is dynamic just when its collider
    // is on.
    static void SetRagdoll(const std::vector<RigidBody*>& limbs, bool enabled) {
        for (RigidBody* limb : limbs) {
            limb->GetComponent<BoxCollider>()->SetEnabled(enabled);
            limb->SetKinematic(!enabled);
        }
    }
};

TEST_F(DynamicsTest, BodyDroppedOnTheGround_ComesToRestOnItWithinTwoSeconds) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> collider;
        // Height of the centre when at rest: half the box's 0.4 m, the ball's radius, or half the
        // capsule's 1.2 m, a height that includes its round ends.
        float halfHeight;
        float dropFrom;
    };
    const Case cases[] = {
        {"a box", Box, 0.2f, 3.0f},
        {"a ball", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.3f); }, 0.3f,
         5.0f},
        {"an upright capsule",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.3f);
             capsule.SetHeight(1.2f);
         },
         0.6f, 2.0f},  // dropped straight, it stands on its end
        {"a box from high up", Box, 0.2f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* body = nullptr;
        Load([&](Scene& scene) {
            AddGround(scene);
            body = &AddBody(scene, "Falling", {0.0f, c.dropFrom, 0.0f}, c.collider);
        });
        StepSeconds(2.0f);
        EXPECT_NEAR(body->GetTransform().Position().y, c.halfHeight, 0.05f);
        // After two seconds the body need only be nearly still; sleep is asked for after three
        // more, and it must not have sunk by then.
        EXPECT_LT(glm::length(body->Velocity()), 0.1f);
        StepSeconds(3.0f);
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_NEAR(body->GetTransform().Position().y, c.halfHeight, 0.05f);
    }
}

TEST_F(DynamicsTest, BodyAsleepOnAMovedCollider_WakesAndFalls) {
    RigidBody* body = nullptr;
    SceneObject* shelf = nullptr;
    Load([&](Scene& scene) {
        AddGround(scene);
        shelf = &scene.CreateObject("Shelf");
        shelf->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        shelf->AddComponent<BoxCollider>().SetSize({1.0f, 0.2f, 1.0f});
        body = &AddBody(scene, "Resting", {0.0f, 2.5f, 0.0f}, Box);
    });
    StepSeconds(4.0f);
    ASSERT_TRUE(body->IsSleeping());
    // The shelf's centre at 2.0, plus half its thickness, 0.1, plus half the box, 0.2.
    EXPECT_NEAR(body->GetTransform().Position().y, 2.3f, 0.05f);
    // Only the shelf is touched. The sleeping body has to be woken by losing its support, or it
    // would stay hanging at 2.3.
    shelf->GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    StepSeconds(2.0f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.2f, 0.05f);
}

TEST_F(DynamicsTest, BodyAsleep_WakesWhenPushedOrPutElsewhere) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) {
        AddGround(scene);
        body = &AddBody(scene, "Resting", {0.0f, 0.2f, 0.0f}, Box);
    });
    StepSeconds(2.0f);
    ASSERT_TRUE(body->IsSleeping());
    // 4 m/s upwards carries the body up to 0.8 m in 0.2 s, less what gravity takes, so from 0.2 it
    // should pass 0.5.
    body->AddForce({0.0f, 4.0f, 0.0f}, ForceMode::VelocityChange);
    StepSeconds(0.2f);
    EXPECT_GT(body->GetTransform().Position().y, 0.5f);
    StepSeconds(3.0f);
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_NEAR(body->GetTransform().Position().y, 0.2f, 0.05f);
    // Writing the transform of a sleeping body must move it in the simulation too and wake it: it
    // then falls from 3 m at its new x.
    body->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    StepSeconds(2.0f);
    EXPECT_NEAR(body->GetTransform().Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.2f, 0.05f);
}

TEST_F(DynamicsTest, BodyOfTriggersMadeSolid_IsSimulatedAndLands) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) {
        AddGround(scene);
        body = &AddBody(scene, "Ghost", {0.0f, 3.0f, 0.0f}, [](SceneObject& o) {
            o.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
            o.GetComponent<BoxCollider>()->SetTrigger(true);
        });
    });
    StepSeconds(0.2f);
    // A body with only a trigger still falls under gravity; this early it is well above the
    // ground, so there is time to make it solid.
    EXPECT_LT(body->GetTransform().Position().y, 3.0f);
    body->GetComponent<BoxCollider>()->SetTrigger(false);
    StepSeconds(2.0f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.2f, 0.05f);
}

TEST_F(DynamicsTest, LayersThatDoNotCollide_FallThroughEachOther) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) {
        // The ground is given no layer of its own, so the test relies on new objects being on
        // layer 0.
        scene.Physics().SetLayersCollide(0, GhostLayer, false);
        AddGround(scene);
        body = &AddBody(scene, "Ghost", {0.0f, 1.0f, 0.0f}, Box);
        body->GetObject().SetLayer(GhostLayer);
    });
    StepSeconds(1.0f);
    // The ground's underside is at -1, so below -2 the box has passed right through and not merely
    // sunk in.
    EXPECT_LT(body->GetTransform().Position().y, -2.0f);
}

TEST_F(DynamicsTest, DynamicBodies_StackOnEachOther) {
    RigidBody* lower = nullptr;
    RigidBody* upper = nullptr;
    Load([&](Scene& scene) {
        AddGround(scene);
        lower = &AddBody(scene, "Lower", {0.0f, 1.0f, 0.0f}, Box);
        // The 0.05 m shift is well inside the lower box's half width of 0.2, so the upper box
        // stays on top, at 0.4 + 0.2 = 0.6.
        upper = &AddBody(scene, "Upper", {0.05f, 2.0f, 0.0f}, Box);
    });
    StepSeconds(2.0f);
    EXPECT_NEAR(lower->GetTransform().Position().y, 0.2f, 0.05f);
    EXPECT_NEAR(upper->GetTransform().Position().y, 0.6f, 0.05f);
}

TEST_F(DynamicsTest, BodyMadeKinematic_StopsWhereItIs) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) { body = &AddBody(scene, "Falling", {0.0f, 10.0f, 0.0f}, Box); });
    StepSeconds(0.5f);
    body->SetKinematic(true);
    const glm::vec3 held = body->GetTransform().Position();
    StepSeconds(0.5f);
    // Shows that the body really was falling when it was stopped, so the exact comparison below
    // means that neither gravity nor its earlier speed moves it on.
    EXPECT_LT(held.y, 9.0f);
    EXPECT_EQ(body->GetTransform().Position(), held);
}

TEST_F(DynamicsTest, Ragdoll_RestsUntilEnabledThenFallsJoinedAndLands) {
    std::vector<RigidBody*> limbs;
    Load([&](Scene& scene) {
        AddGround(scene);
        limbs = AddLimbs(scene, {0.0f, 3.0f, 0.0f});
    });
    StepSeconds(1.0f);
    // Compared exactly: kinematic limbs must not drift at all, though nothing holds them up.
    for (RigidBody* limb : limbs) EXPECT_EQ(limb->GetTransform().Position().y, 3.0f);

    SetRagdoll(limbs, true);
    // Only the first limb is kicked, yet further down each limb must have moved along z, so the
    // joints have to pull the others after it.
    limbs[0]->AddForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    StepSeconds(0.3f);
    EXPECT_LT(limbs[1]->GetTransform().Position().y, 3.0f);
    StepSeconds(2.0f);
    for (size_t i = 0; i < limbs.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 at = limbs[i]->GetTransform().Position();
        EXPECT_NEAR(at.y, 0.2f, 0.1f);  // on the ground, not through it
        EXPECT_GT(at.z, 0.1f);          // pushed along z by the kick
        if (i > 0) {
            // The joint holds the shared face together: centres stay one box apart.
            EXPECT_NEAR(glm::distance(at, limbs[i - 1]->GetTransform().Position()), 0.4f, 0.08f);
        }
    }
    StepSeconds(3.0f);
    for (RigidBody* limb : limbs) EXPECT_TRUE(limb->IsSleeping());
}

TEST_F(DynamicsTest, AddForce_ByModeOnABodyOfTriggers) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one step of 0.02 s, gravity off
    };
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        RigidBody* body = nullptr;
        Load([&](Scene& scene) {
            body = &AddBody(scene, "Pushed", {0.0f, 0.0f, 0.0f}, [](SceneObject& o) {
                o.AddComponent<SphereCollider>().SetTrigger(true);
            });
            // Without gravity and with no other body in the scene, the push alone sets the speed.
            body->SetUseGravity(false);
            body->SetMass(c.mass);
        });
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Step();
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
        Step();
        // Were the push kept for a second step, Force would read 0.2 here instead of 0.1.
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);  // a push lasts one step
    }
}

TEST_F(DynamicsTest, AddForce_RefusesWhatIsNotFinite) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) { body = &AddBody(scene, "Pushed", {0.0f, 0.0f, 0.0f}, Box); });
    EXPECT_THROW(body->AddForce({NAN, 0.0f, 0.0f}), std::invalid_argument);
    auto& joint = body->GetObject().AddComponent<Joint>();
    // 200 is a finite number, so here it is the size of the limit that is refused.
    EXPECT_THROW(joint.SetSwingLimit(200.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
