#include "SceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine::testing {
namespace {

// Counts the calls of the clip event handler "Hit".
class HitReceiver final : public Component {
public:
    HitReceiver() {
        ExposeMethod("Hit", [this] {
            ++hits;
            if (throws) throw std::runtime_error("bad hit");
        });
    }
    int hits = 0;
    bool throws = false;
};

AnimatorState State(const char* name, float length, bool looping,
                    std::vector<ClipEvent> events = {}) {
    return AnimatorState{name, length, looping, std::move(events)};
}

class AnimatorTest : public SceneFixture {
protected:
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
    for (int attack = 0; attack < 2; ++attack) {
        animator->CrossFade("Attack", 0.3f);
        RunFrames(15, 0.1);
    }
    EXPECT_EQ(receiver->hits, 3);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.5f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimator_AdvancesNothingAndFiresNothing) {
    Build({State("Run", 1.0f, true, {{0.5f, "Hit"}}), State("Attack", 1.0f, false)});
    animator->SetEnabled(false);
    animator->CrossFade("Attack", 0.1f);
    RunFrames(30, 0.1);
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.0f, 1e-6f);

    animator->SetEnabled(true);
    RunFrames(1, 0.1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, Play_SwitchesAtOnceAndLeavesThePlayingStateAlone) {
    Build({State("Idle", 1.0f, true), State("Run", 1.0f, true)});
    RunFrames(3, 0.1);
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f);
    animator->Play(StateId("Idle"), 0.0f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.0f, 1e-6f);
    animator->CrossFade("Run", 0.5f);
    animator->Play("Idle");
    EXPECT_FALSE(animator->IsInTransition());
    animator->Play("Run");
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));

    LogCapture log;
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
    EXPECT_EQ(receiver->hits, 2);
    EXPECT_TRUE(log.HasError("clip event 'Hit' of 'Unit' failed: bad hit"));
    EXPECT_TRUE(log.HasError("no component has the clip event handler 'Missing'"));
}

TEST(AnimatorStates, InvalidStates_AreRefused) {
    const std::vector<std::vector<AnimatorState>> cases = {
        {State("", 1.0f, false)},
        {State("Run", 0.0f, true)},
        {State("Run", -1.0f, true)},
        {State("Run", 1.0f, true, {{1.5f, "Hit"}})},
        {State("Run", 1.0f, true, {{-0.1f, "Hit"}})},
        {State("Run", 1.0f, true, {{0.5f, ""}})},
        {State("Run", 1.0f, true), State("Run", 2.0f, false)},
    };
    for (const auto& states : cases) {
        EXPECT_THROW(Animator{states}, std::invalid_argument) << states.back().name;
    }
}

}  // namespace
}  // namespace engine::testing
