/*
 * Checks an animator's clock, cross-fades, clip events and the poses it gives to the parts of a
 * figure. Each fixture builds a small scene and steps it by fixed frame lengths, so expected times
 * and angles follow from simple sums. The first fixture uses states without part tracks and counts
 * event calls through a receiver on the same object. The second adds a figure with named parts and
 * reads their transforms after each run. Fade lengths are fractions of the current clip's length,
 * not seconds, and many expected numbers rest on that.
 */
#include "SceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::testing {
namespace {

// Counts the calls of the clip event handler "Hit".
class HitReceiver final : public Component {
public:
    HitReceiver() {
        // The count goes up before the throw, so a failing call is still counted.
        ExposeMethod("Hit", [this] {
            ++hits;
            if (throws) throw std::runtime_error("bad hit");
        });
    }
    int hits = 0;
    bool throws = false;
};

// Makes a state without part tracks, for tests that look only at time and events.
AnimatorState State(const char* name, float length, bool looping,
                    std::vector<ClipEvent> events = {}) {
    return AnimatorState{name, length, looping, std::move(events), {}};
}

class AnimatorTest : public SceneFixture {
protected:
    // Loads a fresh scene on each call and points both members at its new components, so hit
    // counts start from 0 and earlier references must not be used again.
    Animator& Build(std::vector<AnimatorState> states) {
        Load([&](Scene& scene) {
            SceneObject& unit = scene.CreateObject("Unit");
            animator = &unit.AddComponent<Animator>(std::move(states));
            receiver = &unit.AddComponent<HitReceiver>();
        });
        return *animator;
    }

    Animator* animator = nullptr;
    HitReceiver* receiver = nullptr;
};

TEST_F(AnimatorTest, CrossFade_ReachesItsStateAfterTheTransitionNormalisedToTheCurrentClip) {
    Build({State("Run", 2.0f, true), State("Attack", 1.0f, false)});
    RunFrames(3, 0.1);
    // The target's clock starts with the fade, not after it. Five frames put Attack at 0.5 of its
    // 1 second while Run is still current; the sixth completes the 0.6 seconds, and Attack takes
    // over at 0.6 instead of starting from 0.
    animator->CrossFade("Attack", 0.3f);  // 0.3 of the 2-second run: 0.6 seconds

    RunFrames(5, 0.1);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));
    EXPECT_TRUE(animator->GetNextStateInfo()->IsName("Attack"));
    EXPECT_NEAR(animator->GetNextStateInfo()->normalizedTime, 0.5f, 1e-5f);

    RunFrames(1, 0.1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FALSE(animator->GetNextStateInfo().has_value());
    const Animator::StateInfo info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_EQ(info.id, StateId("Attack"));
    EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-5f);
    EXPECT_FALSE(info.looping);
}

TEST_F(AnimatorTest, ClipEvent_FiresOncePerPassThroughItsTime) {
    struct Case {
        const char* name;
        bool looping;
        float eventTime;
        double frameSeconds;
        int frames;
        int expectedHits;
    };
    // Hits are the event times passed. With looping, 32 frames of 0.1 cover 3.2 seconds and pass
    // 0.5, 1.5 and 2.5. For an event at 0, 25 frames cover 2.5 seconds and pass 0, 1 and 2, so the
    // starting moment itself counts. A clip that does not loop passes its event once, however long
    // it runs on.
    const Case cases[] = {
        {"once in a clip that ends", false, 0.5f, 0.1, 30, 1},
        {"a frame jumping past it", false, 0.25f, 0.3, 10, 1},
        {"at the very start", false, 0.0f, 0.1, 20, 1},
        {"at the very end", false, 1.0f, 0.1, 20, 1},
        {"every loop", true, 0.5f, 0.1, 32, 3},
        {"every loop when frames jump past it", true, 0.5f, 0.3, 10, 3},
        {"every loop at the loop's start", true, 0.0f, 0.1, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({State("Attack", 1.0f, c.looping, {{c.eventTime, "Hit"}})});
        RunFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(receiver->hits, c.expectedHits);
    }
}

TEST_F(AnimatorTest, CrossFadeToThePlayingState_RestartsItSoItsEventFiresAgain) {
    Build({State("Attack", 1.0f, false, {{0.5f, "Hit"}})});
    RunFrames(15, 0.1);
    ASSERT_EQ(receiver->hits, 1);
    // Each pass restarts the clip and runs 1.5 seconds, beyond both the 0.3-second fade and the
    // event at 0.5. That adds one hit per pass to the first one, 3 in all.
    for (int attack = 0; attack < 2; ++attack) {
        animator->CrossFade("Attack", 0.3f);
        RunFrames(15, 0.1);
    }
    EXPECT_EQ(receiver->hits, 3);
    // The clock of a clip that does not loop keeps counting past its end, here to 1.5 lengths
    // since the last restart.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.5f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimator_AdvancesNothingAndFiresNothing) {
    Build({State("Run", 1.0f, true, {{0.5f, "Hit"}}), State("Attack", 1.0f, false)});
    animator->SetEnabled(false);
    // The fade is accepted while the animator is off but does not move: three seconds later it is
    // still pending and Run is still at 0.
    animator->CrossFade("Attack", 0.1f);
    RunFrames(30, 0.1);
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.0f, 1e-6f);

    animator->SetEnabled(true);
    // The fade lasts 0.1 of the 1-second Run, so a single frame of 0.1 completes it.
    RunFrames(1, 0.1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, Play_SwitchesAtOnceAndLeavesThePlayingStateAlone) {
    Build({State("Idle", 1.0f, true), State("Run", 1.0f, true)});
    RunFrames(3, 0.1);
    // Without a start time, playing the current state keeps its position at 0.3. The explicit 0 in
    // the next call rewinds it.
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f);
    animator->Play(StateId("Idle"), 0.0f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.0f, 1e-6f);
    animator->CrossFade("Run", 0.5f);
    // Idle is still the current state during the fade, so this call only cancels the transition.
    animator->Play("Idle");
    EXPECT_FALSE(animator->IsInTransition());
    animator->Play("Run");
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));

    LogCapture log;
    // An unknown name or id is logged and changes nothing: Run stays current and no fade begins.
    animator->Play("Fly");
    animator->CrossFade(StateId("Swim"), 0.2f);
    EXPECT_TRUE(log.HasError("animator of 'Unit' has no state 'Fly'"));
    EXPECT_TRUE(log.HasError("has no state with id"));
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, ClipEventWithoutReceiverOrWithAThrowingOne_IsLoggedAndPlayGoesOn) {
    Build({State("Attack", 1.0f, true, {{0.2f, "Hit"}, {0.4f, "Missing"}})});
    receiver->throws = true;
    LogCapture log;
    RunFrames(15, 0.1);
    // In 1.5 seconds of a 1-second loop 'Hit' is due at 0.2 and 1.2. The second hit shows that the
    // exception did not stop the clock or later events.
    EXPECT_EQ(receiver->hits, 2);
    EXPECT_TRUE(log.HasError("clip event 'Hit' of 'Unit' failed: bad hit"));
    EXPECT_TRUE(log.HasError("no component has the clip event handler 'Missing'"));
}

// A single key at time 0 holds the value through the whole clip.
PartTrack Hold(const char* part, PartProperty property, glm::vec3 value) {
    return PartTrack{part, property, {{0.0f, value}}};
}

// Degrees in (-180, 180].
float Signed(float degrees) {
    // Brings an angle read as 300 back to -60, so it can be compared with the signed value in a
    // key.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

float AngleAboutX(const Transform& part) {
    return Signed(part.LocalEulerAngles().x);
}

// A figure of primitives: hips with two legs, and two arms, under the animated object.
class PoseTest : public SceneFixture {
protected:
    // The positions set here are the rest pose that the fade test counts on: ArmL rests at height
    // 1.5, and Hips at height 1 with its scale left at 1.
    Animator& Build(std::vector<AnimatorState> states) {
        Load([&](Scene& scene) {
            SceneObject& unit = scene.CreateObject("Unit");
            SceneObject& hips = scene.CreateObject("Hips", &unit.GetTransform());
            hips.GetTransform().SetLocalPosition({0, 1, 0});
            scene.CreateObject("LegL", &hips.GetTransform());
            scene.CreateObject("LegR", &hips.GetTransform());
            scene.CreateObject("ArmL", &unit.GetTransform())
                .GetTransform()
                .SetLocalPosition({-0.5f, 1.5f, 0});
            scene.CreateObject("ArmR", &unit.GetTransform());
            animator = &unit.AddComponent<Animator>(std::move(states));
            figure = &unit.GetTransform();
        });
        return *animator;
    }
    // The path runs from the animated object, with a slash between levels. The result of Find is
    // dereferenced at once, so the part has to exist.
    Transform& Part(const char* path) { return *figure->Find(path); }

    Animator* animator = nullptr;
    Transform* figure = nullptr;
};

TEST_F(PoseTest, Run_SwingsTheLegsThroughItsKeysPassAfterPass) {
    // The sign mirrors the keys, so the legs swing in opposite phase.
    const auto swing = [](const char* leg, float sign) {
        return PartTrack{
            leg,
            PartProperty::Rotation,
            {{0.0f, {30 * sign, 0, 0}}, {0.5f, {-30 * sign, 0, 0}}, {1.0f, {30 * sign, 0, 0}}}};
    };
    Build({AnimatorState{"Run", 1.0f, true, {}, {swing("Hips/LegL", 1), swing("Hips/LegR", -1)}}});
    struct Case {
        int frames;  // of 0.05 s, from the start
        float leftLeg;
    };
    // Between keys the angle is linear. One frame is 0.05 of the 0.5 seconds from 30 to -30, so 30
    // - 60 * 0.1 = 24. Frames 25 and 30 fall in the second pass and repeat the values of frames 5
    // and 10.
    const Case cases[] = {{1, 24}, {5, 0}, {10, -30}, {15, 0}, {25, 0}, {30, -30}};
    int played = 0;
    for (const Case& c : cases) {
        // Case frames count from the start, so only the difference from those already played is
        // run.
        RunFrames(c.frames - played, 0.05);
        played = c.frames;
        SCOPED_TRACE(played);
        EXPECT_NEAR(AngleAboutX(Part("Hips/LegL")), c.leftLeg, 1e-2f);
        EXPECT_NEAR(AngleAboutX(Part("Hips/LegR")), -c.leftLeg, 1e-2f);
    }
}

TEST_F(PoseTest, CrossFade_PoseIsHalfwayBetweenTheTwoClipsHalfwayThroughTheFade) {
    Build({AnimatorState{"Idle",
                         2.0f,
                         true,
                         {},
                         {Hold("Hips/LegL", PartProperty::Rotation, {0, 0, 0}),
                          Hold("Hips", PartProperty::Position, {0, 1, 0}),
                          Hold("ArmR", PartProperty::Rotation, {0, 0, -60})}},
           AnimatorState{"Run",
                         1.0f,
                         true,
                         {},
                         {Hold("Hips/LegL", PartProperty::Rotation, {40, 0, 0}),
                          Hold("Hips", PartProperty::Position, {0, 0.8f, 0.2f}),
                          Hold("Hips", PartProperty::Scale, {1, 1.2f, 1}),
                          Hold("ArmL", PartProperty::Position, {-0.5f, 2.5f, 1})}}});
    // One frame puts the Idle pose on the figure before the fade starts.
    RunFrames(1, 0.1);
    EXPECT_NEAR(Signed(Part("ArmR").LocalEulerAngles().z), -60.0f, 1e-3f);
    animator->CrossFade("Run", 0.5f);  // half of the 2-second idle: 1 second
    RunFrames(5, 0.1);
    ASSERT_TRUE(animator->IsInTransition());

    struct Case {
        const char* name;
        // A function, not a stored value, because the same table is read twice: halfway through
        // the fade and after it.
        std::function<float()> read;
        float halfway;
        float after;
    };
    // A part that only one clip sets blends with its rest value. ArmL goes from 1.5 to 2.5 and is
    // at 2.0 halfway; ArmR goes from -60 back to 0 and is at -30.
    const Case cases[] = {
        {"a rotation both clips set", [&] { return AngleAboutX(Part("Hips/LegL")); }, 20, 40},
        {"a position both clips set", [&] { return Part("Hips").LocalPosition().y; }, 0.9f, 0.8f},
        {"a scale only the new clip sets, from rest", [&] { return Part("Hips").LocalScale().y; },
         1.1f, 1.2f},
        {"a position only the new clip sets, from rest",
         [&] { return Part("ArmL").LocalPosition().y; }, 2.0f, 2.5f},
        {"a rotation only the old clip set, back toward rest",
         [&] { return Signed(Part("ArmR").LocalEulerAngles().z); }, -30, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.read(), c.halfway, 1e-3f) << c.name;
    RunFrames(5, 0.1);
    EXPECT_FALSE(animator->IsInTransition());
    for (const Case& c : cases) EXPECT_NEAR(c.read(), c.after, 1e-3f) << c.name;
}

// Writes the left leg in Step and reads it in LateStep.
class LegWatcher final : public Component {
public:
    float seenInLateStep = 0.0f;

protected:
    // Written every frame so that the order shows: LateStep sees -90 unless the animator sets its
    // pose after Step.
    void Step() override { Leg().SetLocalEulerAngles({-90, 0, 0}); }
    void LateStep() override { seenInLateStep = AngleAboutX(Leg()); }

private:
    Transform& Leg() const { return *GetTransform().Find("Hips/LegL"); }
};

TEST_F(PoseTest, Pose_IsSetAfterStepAndSeenByLateStep_AndADisabledAnimatorLeavesTheParts) {
    Build({AnimatorState{
        "Climb", 1.0f, true, {}, {Hold("Hips/LegL", PartProperty::Rotation, {50, 0, 0})}}});
    // The watcher goes on the animated object itself because it looks up the leg by a path from
    // its own transform.
    auto& watcher = figure->Object().AddComponent<LegWatcher>();
    RunFrames(2);
    EXPECT_NEAR(watcher.seenInLateStep, 50.0f, 1e-3f);
    animator->SetEnabled(false);
    RunFrames(1);
    EXPECT_NEAR(watcher.seenInLateStep, -90.0f, 1e-3f);
}

TEST_F(PoseTest, TrackOfAMissingPart_IsLoggedAndTheOthersStillMove) {
    // Started before Build so that the error is caught whether it is logged on loading or on a
    // later frame.
    LogCapture log;
    Build({AnimatorState{"Attack",
                         1.0f,
                         false,
                         {},
                         {Hold("Sword", PartProperty::Rotation, {0, 90, 0}),
                          Hold("ArmR", PartProperty::Rotation, {-80, 0, 0})}}});
    RunFrames(3);
    EXPECT_TRUE(
        log.HasError("animator of 'Unit': state 'Attack' moves a part 'Sword' that is not there"));
    EXPECT_NEAR(AngleAboutX(Part("ArmR")), -80.0f, 1e-3f);
}

TEST(AnimatorStates, InvalidStates_AreRefused) {
    // Each entry breaks one rule: a state needs a name of its own and a positive length, an event
    // a handler and a time within the clip, a track a part name, at least one key, key times
    // within the clip and finite values. The key at 2 fails because its clip lasts 1 second.
    const std::vector<std::vector<AnimatorState>> cases = {
        {State("", 1.0f, false)},
        {State("Run", 0.0f, true)},
        {State("Run", -1.0f, true)},
        {State("Run", 1.0f, true, {{1.5f, "Hit"}})},
        {State("Run", 1.0f, true, {{-0.1f, "Hit"}})},
        {State("Run", 1.0f, true, {{0.5f, ""}})},
        {State("Run", 1.0f, true), State("Run", 2.0f, false)},
        {AnimatorState{"Run", 1.0f, true, {}, {PartTrack{"", PartProperty::Position, {{0, {}}}}}}},
        {AnimatorState{"Run", 1.0f, true, {}, {PartTrack{"Leg", PartProperty::Position, {}}}}},
        {AnimatorState{"Run", 1.0f, true, {}, {PartTrack{"Leg", PartProperty::Scale, {{2, {}}}}}}},
        {AnimatorState{
            "Run", 1.0f, true, {}, {PartTrack{"Leg", PartProperty::Rotation, {{0, {NAN, 0, 0}}}}}}},
    };
    for (const auto& states : cases) {
        // The constructor does the checking, so no scene is needed.
        EXPECT_THROW(Animator{states}, std::invalid_argument) << states.back().name;
    }
}

}  // namespace
}  // namespace engine::testing
