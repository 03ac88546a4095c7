/*
 * Plays tweens on plain variables, test tracks and a small scene by calling the service's Update
 * with chosen frame times, then checks values, writes, completions, logged faults and freed
 * memory. A test makes a tween, chains its settings before the first update, steps time and reads
 * what the setter wrote. A Handle taken from the returned reference tells whether the tween still
 * lives: it turns false on finish, on kill and after the owner's end. Many steps are binary
 * fractions such as 0.125, whose sums are exact, so a tween ends on the predicted frame.
 */
#include "engine/tween/TweenService.h"

#include "FrameLoopKeys.h"

#include "engine/core/Handle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using engine::Ease;
using engine::Handle;
using engine::LoopType;
using engine::Tween;

constexpr float Epsilon = 1e-5f;

// One frame's tween phase, run outside a frame loop.
void Advance(engine::TweenService& tweens, float scaledDelta, float unscaledDelta) {
    // Update takes a key as its first argument, made here by the test helper. Passing the two
    // deltas separately lets a test stop scaled time while unscaled time runs on.
    tweens.Update(engine::testing::FrameLoopKeys::Make(), scaledDelta, unscaledDelta);
}

// Kept by hand: an ease left out of this list is skipped by the endpoint and name tests without
// any failure.
constexpr std::array AllEases = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                 Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                 Ease::OutSine,  Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                                 Ease::OutBounce};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const Ease ease : AllEases) {
        SCOPED_TRACE(engine::EaseName(ease));
        // Compared exactly, since a rounding error at either end would leave a finished tween
        // beside its end value, and later tests compare such values with EXPECT_EQ.
        EXPECT_EQ(engine::Eased(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Eased(ease, 1.0f), 1.0f);
    }
}

TEST(Ease, PointsAlongTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves are checked on both halves: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and
    // mirrors it to 1 - 0.125 = 0.875 at 0.75. The back eases leave the 0 to 1 range on purpose,
    // InBack below zero and OutBack above one, so callers can't assume a clamped result.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EaseName(c.ease) << " at " << c.t);
        EXPECT_NEAR(engine::Eased(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, ParsesEveryNameAndRefusesUnknownOnes) {
    for (const Ease ease : AllEases) {
        // Starts on a different ease than the one expected, so a parse that reports success
        // without writing its result fails the comparison below.
        Ease parsed = ease == Ease::Linear ? Ease::OutQuad : Ease::Linear;
        EXPECT_TRUE(engine::ParseEase(engine::EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    // Names match exactly: lower case, a trailing space and the empty string are refused, and a
    // refusal leaves the caller's value as it was.
    for (const char* unknown : {"", "outquad", "OutQuad ", "Elastic"}) {
        Ease parsed = Ease::InBack;
        EXPECT_FALSE(engine::ParseEase(unknown, parsed)) << unknown;
        EXPECT_EQ(parsed, Ease::InBack);
    }
}

// Drives plain variables; a test ends a target's life by hand.
class TweenServiceTest : public testing::Test {
protected:
    Tween& FloatTo(float end, float duration) { return FloatTo(value, target, end, duration); }
    // The lambdas hold `driven` by reference, so the variable has to outlive the last update that
    // plays the tween. `writes` is shared by all tweens made here, which is why tests on several
    // tweens compare differences or totals.
    Tween& FloatTo(float& driven, const engine::Lifetime& owner, float end, float duration) {
        return tweens.To<float>(
            owner, [&driven] { return driven; },
            [this, &driven](float v) {
                driven = v;
                ++writes;
            },
            end, duration);
    }
    // Updates until at least `seconds` have passed, so a length that is no multiple of the step is
    // rounded up: Run(0.5f) makes 4 updates, while Run(0.3f) would make 3 and play 0.375 s. Scaled
    // and unscaled time advance alike.
    void Run(float seconds, float step = 0.125f) {
        for (float done = 0.0f; done < seconds; done += step) Advance(tweens, step, step);
    }

    // Members are destroyed in reverse order, so `target` ends its life before the service goes,
    // while the service outlives every tween a test starts on it.
    engine::TweenService tweens;
    engine::Lifetime target;
    float value = 2.0f;
    int writes = 0;
    int completions = 0;
};

TEST_F(TweenServiceTest, LoopsPlayTheirPassesAndCompleteOnce) {
    struct Case {
        LoopType type;
        // At 1/4, 1/2, 3/4 and the whole of two one-second passes from 2 to 4.
        std::array<float, 4> expected;
    };
    // The pass boundary tells the types apart. After 1 s the yoyo stands at the end, 4, and turns
    // back, while the restart already stands at the start of its second pass, 2. The last pass has
    // no successor, so the restart finishes on 4.
    const Case cases[] = {
        {LoopType::Yoyo, {3.0f, 4.0f, 3.0f, 2.0f}},
        {LoopType::Restart, {3.0f, 2.0f, 3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        value = 2.0f;
        completions = 0;
        Handle<Tween> tween =
            FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([this] {
                ++completions;
            });
        for (size_t quarter = 0; quarter < c.expected.size(); ++quarter) {
            Run(0.5f);
            EXPECT_NEAR(value, c.expected[quarter], Epsilon) << "quarter " << quarter + 1;
            EXPECT_EQ(completions, quarter + 1 == c.expected.size() ? 1 : 0);
        }
        EXPECT_FALSE(tween);
        // Another second after the end shows that a finished tween neither completes again nor
        // stays among the active ones, which would also disturb the next case on the same
        // variable.
        Run(1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenServiceTest, InfiniteLoopsNeverComplete) {
    value = 0.0f;
    Handle<Tween> tween =
        FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([this] {
            ++completions;
        });
    // 4003 updates of 0.25 s. Passes count from 0 and the even ones run forward, so 1000.75 s lies
    // three quarters into forward pass 1000. The long frame below leads to 1010.25 s, a quarter
    // into pass 1010, forward again.
    Run(1000.75f, 0.25f);
    ASSERT_TRUE(tween);
    EXPECT_NEAR(value, 0.75f, Epsilon);  // pass 1000 runs forward
    Advance(tweens, 9.5f, 9.5f);         // ten passes end in one frame
    EXPECT_NEAR(value, 0.25f, Epsilon);
    EXPECT_TRUE(tween);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, SpeedBasedDurationIsTheDistanceAtTheStartOverTheSpeed) {
    glm::vec3 position(9.0f);
    Handle<Tween> move = tweens.To<glm::vec3>(
        target, [&] { return position; }, [&](glm::vec3 p) { position = p; },
        glm::vec3(3.0f, 4.0f, 0.0f), 2.0f);
    // Turns the 2.0 given in the duration's place into a speed. Had the distance been measured at
    // creation, from (9, 9, 9), it would be about 11.9 units and take almost 6 s, and the checks
    // at 2.5 s would fail.
    move->SetSpeedBased().SetEase(Ease::Linear);
    position = glm::vec3(0.0f);  // moved before the first update: 5 units to go, 2.5 s
    Run(1.25f);
    EXPECT_NEAR(glm::distance(position, glm::vec3(1.5f, 2.0f, 0.0f)), 0.0f, Epsilon);
    // Brings the total to 2.375 s, one step short of the 2.5 s needed, so the tween has to be
    // alive here and gone after the next step.
    Run(1.125f);
    EXPECT_TRUE(move);
    Run(0.125f);
    EXPECT_FALSE(move);
    EXPECT_EQ(position, glm::vec3(3.0f, 4.0f, 0.0f));

    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // For a rotation the distance is the angle in degrees: 90 degrees at 45 per second take 2 s,
    // so one second leaves it half turned.
    Handle<Tween> turn = tweens.To<glm::quat>(
        target, [&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 45.0f);
    turn->SetSpeedBased().SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    Run(1.0f);
    EXPECT_FALSE(turn);
}

TEST_F(TweenServiceTest, DelayHoldsTheStartUntilItIsOver) {
    // The delay is 3.5 steps of 0.125 s, so it ends in the middle of the fourth update. The 0.0625
    // s left of that frame count as play: by 0.75 s the tween has run 0.3125 s and stands at
    // 1.625, where dropping the rest would give 1.5.
    FloatTo(3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.4375f);
    Run(0.25f);
    EXPECT_EQ(writes, 0);
    value = 1.0f;  // the start is read when the delay is over
    Run(0.5f);
    // The frame that ends the delay plays on with what is left of it.
    EXPECT_NEAR(value, 1.0f + 2.0f * (0.75f - 0.4375f), Epsilon);
}

TEST_F(TweenServiceTest, RewindRestoresTheStartAndHoldsUntilKilled) {
    Handle<Tween> tween = FloatTo(6.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(0.25f);
    Run(1.0f);
    // Makes sure the tween has moved away from its start, as the rewind below would otherwise
    // prove nothing.
    ASSERT_NE(value, 2.0f);
    // Writes the start at once, without waiting for an update. The 3 s that follow are longer than
    // the delay and both passes together, so a rewound tween that went on playing would have
    // finished and its handle would be false.
    tween->Rewind();
    EXPECT_EQ(value, 2.0f);
    Run(3.0f);
    EXPECT_EQ(value, 2.0f);
    ASSERT_TRUE(tween);
    tween->Kill();
    EXPECT_FALSE(tween);
    EXPECT_EQ(value, 2.0f);

    // The start is read when the delay ends, so a rewind before that has no value to write back
    // and leaves the variable alone.
    Tween& waiting = FloatTo(6.0f, 1.0f).SetDelay(1.0f);
    const int writesBefore = writes;
    waiting.Rewind();  // nothing to restore before it started
    EXPECT_EQ(writes, writesBefore);
}

TEST_F(TweenServiceTest, KillStopsWhereItStandsOrCompletes) {
    struct Case {
        const char* name;
        int loops;
        bool complete;
        bool runFirst;
        float expected;
        int completions;
    };
    // Each case runs from 2 to 4 in one second. Cut at 0.75 s it stays at 3.5. Completing writes
    // the value the last pass would end on: 4 for one pass, 2 for a yoyo of two. An endless tween
    // has no last pass and takes the end value 4. Completing works even before the first update.
    const Case cases[] = {
        {"cut short", 1, false, true, 3.5f, 0},
        {"completed", 1, true, true, 4.0f, 1},
        {"completed before it started", 1, true, false, 4.0f, 1},
        {"yoyo completed", 2, true, true, 2.0f, 1},
        {"endless completed", -1, true, true, 4.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2.0f;
        completions = 0;
        Handle<Tween> tween = FloatTo(4.0f, 1.0f)
                                  .SetEase(Ease::Linear)
                                  .SetLoops(c.loops, LoopType::Yoyo)
                                  .OnComplete([this] { ++completions; });
        if (c.runFirst) Run(0.75f);
        // Taken while the handle is still true. The tween is read and killed again after its
        // death, which relies on its memory staying until a later update; past the Run below this
        // reference must not be used.
        Tween& killed = *tween;
        killed.Kill(c.complete);
        EXPECT_FALSE(tween);
        EXPECT_EQ(killed.IsComplete(), c.complete);
        EXPECT_NEAR(value, c.expected, Epsilon);
        EXPECT_EQ(completions, c.completions);
        killed.Kill(true);  // a dead tween stays dead
        Run(1.0f);
        EXPECT_NEAR(value, c.expected, Epsilon);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenServiceTest, KillAllEndsOnlyTheTargetsTweens) {
    engine::Lifetime other;
    float otherValue = 0.0f;
    FloatTo(4.0f, 1.0f).OnComplete([this] { ++completions; });
    FloatTo(4.0f, 1.0f).OnComplete([this] { ++completions; });
    Handle<Tween> kept = FloatTo(otherValue, other, 1.0f, 1.0f);
    Run(0.5f);
    // Completing writes the end value of both tweens and fires both callbacks at once, without an
    // update. The active count drops at once too, so just the tween of the other owner is left in
    // it.
    tweens.KillAll(target, true);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenServiceTest, TheLaterTweenWinsOnOneProperty) {
    // Tweens are updated in the order they were made and both write in each frame, so the value
    // left after an update is the later one's.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Handle<Tween> later = FloatTo(-10.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // The later one read its start after the first one's first write: 3, not 2.
    EXPECT_NEAR(value, 3.0f - 13.0f * 0.5f, Epsilon);
    // The first tween kept its own start and progress while it was overwritten. At 0.75 s it
    // writes 2 + 8 * 0.75 = 8, whatever value the killed one left behind.
    later->Kill();
    Advance(tweens, 0.25f, 0.25f);
    EXPECT_NEAR(value, 2.0f + 8.0f * 0.75f, Epsilon);  // the first one drives it again
}

TEST_F(TweenServiceTest, UnscaledTweensRunAtTimeScaleZero) {
    float unscaled = 0.0f;
    float scaled = 0.0f;
    FloatTo(unscaled, target, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    FloatTo(scaled, target, 1.0f, 1.0f).SetEase(Ease::Linear);
    // A frame at time scale zero: the scaled delta is 0 while half a second of unscaled time
    // passes, so the one tween is half done and the other still at its start.
    Advance(tweens, 0.0f, 0.5f);
    EXPECT_NEAR(unscaled, 0.5f, Epsilon);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenServiceTest, ATweenDiesWithItsTarget) {
    auto owner = std::make_unique<engine::Lifetime>();
    Handle<Tween> tween = FloatTo(value, *owner, 4.0f, 1.0f).OnComplete([this] { ++completions; });
    float rewound = 0.0f;
    Handle<Tween> paused = FloatTo(rewound, *owner, 4.0f, 1.0f);
    Run(0.5f);
    // A rewound tween is held rather than played, yet it has to end with its owner as well. The
    // rewind itself writes, so the count is taken after it.
    paused->Rewind();
    const int writesWhileAlive = writes;
    owner.reset();
    Run(1.0f);
    EXPECT_EQ(writes, writesWhileAlive);
    EXPECT_FALSE(tween);
    EXPECT_FALSE(paused);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    engine::Lifetime dead;
    // The owner is already over when the tween is made. The call still returns a tween that can be
    // chained on, but no update writes through it.
    dead.End();
    FloatTo(value, dead, 4.0f, 1.0f);
    Run(0.5f);
    EXPECT_EQ(writes, writesWhileAlive);
}

TEST_F(TweenServiceTest, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    struct Case {
        const char* name;
        bool throwInGetter;
        bool throwInSetter;
        bool throwInOnComplete;
    };
    // The names are part of the check: each one completes the text "broken ..." that is thrown and
    // then looked for in the log.
    const Case cases[] = {
        {"getter", true, false, false},
        {"setter", false, true, false},
        {"OnComplete", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        value = 2.0f;
        completions = 0;
        // Made before the healthy tween and so updated first. An exception that escaped the update
        // would keep the healthy one from being played in that frame.
        Handle<Tween> faulty = tweens.To<float>(
            target,
            [&] {
                if (c.throwInGetter) throw std::runtime_error("broken getter");
                return 0.0f;
            },
            [&](float) {
                if (c.throwInSetter) throw std::runtime_error("broken setter");
            },
            1.0f, 0.5f);
        faulty->OnComplete([&] {
            if (c.throwInOnComplete) throw std::runtime_error("broken OnComplete");
        });
        FloatTo(4.0f, 1.0f).OnComplete([this] { ++completions; });
        // The faulty tween lasts 0.5 s, so its OnComplete throws on the last of these 4 updates,
        // while a getter or setter throws on the first and gets three more chances to log again if
        // it was not killed.
        Run(0.5f);
        EXPECT_TRUE(log.HasError(std::string("broken ") + c.name));
        EXPECT_FALSE(faulty);
        Run(0.5f);
        EXPECT_EQ(value, 4.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(log.Lines().size(), 1u);  // killed at its first fault
    }
}

TEST_F(TweenServiceTest, AFaultIsLoggedWithTheTweensNameAndWhatWasThrown) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* logged;
    };
    // No name is set on these tweens, so the log shows 'tween'. The thrown int is no
    // std::exception and carries no text, hence the message for an unknown exception.
    const Case cases[] = {
        {"standard", [] { throw std::runtime_error("broken"); },
         "tween setter of 'tween' failed: broken"},
        {"other", [] { throw 7; }, "tween setter of 'tween' failed with an unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Handle<Tween> faulty = tweens.To<float>(
            target, [] { return 0.0f; }, [&c](float) { c.fault(); }, 1.0f, 0.5f);
        Run(0.125f);
        EXPECT_TRUE(log.HasError(c.logged));
        EXPECT_FALSE(faulty);
    }
}

TEST_F(TweenServiceTest, AHandleOfAFreedTweenStaysFalseOnceItsRoomIsTakenAgain) {
    const Handle<Tween> finished = FloatTo(4.0f, 0.125f);
    Run(0.125f);
    ASSERT_FALSE(finished);
    const Handle<Tween> next = FloatTo(1.0f, 0.5f);
    // Confirms that the memory really is reused; at a different address the check on the old
    // handle would not show that a handle can tell two tweens in one place apart.
    EXPECT_EQ(next.Address(), finished.Address());  // the room freed last is taken first
    EXPECT_FALSE(finished);
    ASSERT_TRUE(next);
    Run(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(next);
}

TEST_F(TweenServiceTest, CallbacksDuringUpdateTakeEffectSafely) {
    float chained = 0.0f;
    Tween* victim = nullptr;
    // Adds a tween and kills another while the service is going through its tweens. `victim` is
    // captured by reference because it is assigned further down, before the first update.
    FloatTo(4.0f, 0.5f).OnComplete([&] {
        FloatTo(chained, target, 1.0f, 1.0f).SetEase(Ease::Linear);
        victim->Kill();
    });
    victim = &FloatTo(value, target, -4.0f, 2.0f);
    const int writesBefore = writes;
    Run(0.5f);
    // The first tween wrote 4 times; the victim wrote 3 times, not on the frame it was killed.
    EXPECT_EQ(writes - writesBefore, 4 + 3);
    // The victim comes later in the order and drives the same variable. Had it been played once
    // more in the frame of its death, it would have overwritten this 4.
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(chained, 0.0f);  // created during that update: starts on the next
    Advance(tweens, 0.25f, 0.25f);
    EXPECT_NEAR(chained, 0.25f, Epsilon);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenServiceTest, FinishedAndKilledTweensAreFreed) {
    // The homing pattern: every frame the pursuit is killed and started afresh.
    const auto token = std::make_shared<int>(0);
    glm::vec3 position(0.0f);
    // Each frame covers 5 * 0.125 = 0.625 units, so the target is reached after about 16 frames.
    // The remaining frames start tweens with no distance to go, whose duration is zero, and these
    // have to leave the position where it is.
    for (int frame = 0; frame < 100; ++frame) {
        tweens.KillAll(target);
        tweens
            .To<glm::vec3>(
                target, [&] { return position; }, [&, token](glm::vec3 p) { position = p; },
                glm::vec3(10.0f, 0, 0), 5.0f)
            .SetSpeedBased()
            .SetEase(Ease::Linear);
        Advance(tweens, 0.125f, 0.125f);
        // One count is the local `token`, the other the setter of the tween just started. Killed
        // tweens that were kept would raise it by one in each frame.
        EXPECT_LE(token.use_count(), 2);
    }
    EXPECT_EQ(position, glm::vec3(10.0f, 0.0f, 0.0f));
    tweens.KillAll(target);
    // A killed tween lets go of its setter during an update, and one of zero length is enough.
    Advance(tweens, 0.0f, 0.0f);
    EXPECT_EQ(token.use_count(), 1);
}

// Kills a tween when it goes, as what a track holds may do.
struct KillerOnDestruction {
    // A reference to the pointer, not a copy, because the killer can be made before the tween it
    // will kill.
    Tween*& victim;
    ~KillerOnDestruction() { victim->Kill(); }
};

TEST_F(TweenServiceTest, ATweenKilledDuringUpdateIsFreedAtItsEnd) {
    const auto token = std::make_shared<int>(0);
    Tween* victim = nullptr;
    const auto makeVictim = [&] {
        victim = &tweens.To<float>(
            target, [] { return 0.0f; }, [token](float) {}, 1.0f, 1.0f);
    };
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    // The two cases meet the victim on either side of the point the service has reached. In the
    // first it has already been played when a later callback kills it; in the second it dies while
    // the finished tweens are being freed.
    const Case cases[] = {
        {"by the OnComplete of a later tween",
         [&] {
             makeVictim();
             FloatTo(4.0f, 0.25f).OnComplete([&victim] { victim->Kill(); });
         }},
        {"by the free of an earlier tween's track",
         [&] {
             // Shared so that copies of the setter hold one killer, which goes with the last of
             // them. The local pointer ends with this lambda, leaving the tween's track as the
             // sole owner.
             const auto killer = std::make_shared<KillerOnDestruction>(victim);
             tweens.To<float>(
                 target, [] { return 0.0f; }, [killer](float) {}, 1.0f, 0.25f);
             makeVictim();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        // A single update has to finish the killer, kill the victim and free both. The victim
        // lasts 1 s, so it can't have ended by itself at 0.25 s.
        Advance(tweens, 0.25f, 0.25f);
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

// Writes the progress and counts the tracks alive; the padding makes it fit the tween's own
// room or not.
template <size_t Padding>
class CountedTrack final : public engine::TweenTrack {
public:
    // Keeps references to the test's counter and variable, so both have to outlive the service
    // that destroys the track.
    CountedTrack(int& alive, float& driven) : _alive(alive), _driven(driven) { ++_alive; }
    ~CountedTrack() override { --_alive; }
    void Capture() override {}
    void Apply(float t) override { _driven = t; }

private:
    int& _alive;
    float& _driven;
    std::array<std::byte, Padding> _padding{};
};

template <typename Track>
Tween& PlayCounted(engine::TweenService& tweens, const engine::Lifetime& target, bool inPlace,
                   int& alive, float& driven) {
    // This form builds the track from the arguments behind the duration; the one below takes over
    // a track built by the caller. Both play for 0.5 s.
    if (inPlace) return tweens.Play<Track>(target, 0.5f, alive, driven);
    return tweens.Play(target, std::make_unique<Track>(alive, driven), 0.5f);
}

TEST(TweenTracks, MadeInPlaceOrHandedOverTheyGoWithTheirTween) {
    enum class End { Finished, Killed, ServiceGone };
    struct Case {
        const char* name;
        bool large;  // larger than the tween's own room
        bool inPlace;
        End end;
    };
    const Case cases[] = {
        {"small in place, finished", false, true, End::Finished},
        {"large in place, killed", true, true, End::Killed},
        {"small in place, service gone", false, true, End::ServiceGone},
        {"handed over, finished", false, false, End::Finished},
        {"large handed over, service gone", true, false, End::ServiceGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Lifetime target;
        int alive = 0;
        float driven = -1.0f;
        auto tweens = std::make_unique<engine::TweenService>();
        Tween& tween =
            (c.large ? PlayCounted<CountedTrack<1024>> : PlayCounted<CountedTrack<8>>)(
                *tweens, target, c.inPlace, alive, driven)
                .SetEase(Ease::Linear);
        // Exactly one track lives once the tween is made, so neither way of starting it leaves a
        // second one behind.
        EXPECT_EQ(alive, 1);
        Advance(*tweens, 0.25f, 0.25f);
        EXPECT_NEAR(driven, 0.5f, Epsilon);
        switch (c.end) {
            case End::Finished: Advance(*tweens, 0.25f, 0.25f); break;
            // Killing doesn't free the track by itself; the zero-length update does. In the last
            // case the service is destroyed with its tween half played, and `tween` dangles from
            // then on.
            case End::Killed:
                tween.Kill();
                Advance(*tweens, 0.0f, 0.0f);
                break;
            case End::ServiceGone: tweens.reset(); break;
        }
        EXPECT_EQ(alive, 0);
    }
}

class ShakeTest : public TweenServiceTest {
protected:
    Tween& StartShake(const engine::ShakeShape& shape) {
        // Seeding before each shake gives the same random directions on every run, which the lower
        // bound on the largest offset depends on.
        engine::Random::Seed(7);
        return tweens.Shake(
            target, [this] { return point; }, [this](glm::vec3 p) { point = p; }, shape);
    }

    // Declared before `point`, which is initialised from it. The coordinates are exact in binary,
    // so adding a whole offset and subtracting the start again gives that offset without rounding.
    const glm::vec3 start{1.5f, -2.25f, 4.0f};
    glm::vec3 point = start;
};

TEST_F(ShakeTest, StaysWithinStrengthFadesAndEndsAtTheStart) {
    constexpr float Strength = 0.5f;
    StartShake({.duration = 1.0f, .strength = Strength});
    float largest = 0.0f;
    float largestLate = 0.0f;
    // Stops at frame 255 of 256, while the shake still runs. With a strength of 0.5 the largest
    // offset has to lie between 0.4 and 0.5, and from frame 129 on at most at 0.3. Frame 256 then
    // lands on the start exactly.
    for (int frame = 1; frame < 256; ++frame) {
        Advance(tweens, 1.0f / 256.0f, 1.0f / 256.0f);
        const float offset = glm::distance(point, start);
        largest = std::max(largest, offset);
        if (frame > 128) largestLate = std::max(largestLate, offset);
    }
    EXPECT_LE(largest, Strength + Epsilon);
    EXPECT_GT(largest, 0.8f * Strength);
    // Ten shakes fading out: after half of the time none is more than 60% strong.
    EXPECT_LE(largestLate, 0.6f * Strength + Epsilon);
    Advance(tweens, 1.0f / 256.0f, 1.0f / 256.0f);
    EXPECT_EQ(point, start);
}

TEST_F(ShakeTest, SnappingKeepsWholeOffsets) {
    StartShake({.duration = 1.0f, .strength = 3.0f, .snapping = true});
    for (int frame = 0; frame < 100; ++frame) {
        Advance(tweens, 0.01f, 0.01f);
        const glm::vec3 offset = point - start;
        ASSERT_EQ(offset, glm::round(offset));
    }
}

TEST_F(ShakeTest, EndlessUnscaledShakeRewindsToTheStart) {
    Handle<Tween> shake = StartShake({.duration = 0.5f, .strength = 1.0f, .fadeOut = false})
                              .SetLoops(-1, LoopType::Yoyo)
                              .SetUnscaled();
    // 37 frames are about 0.62 s, past the first pass of 0.5 s, so the rewind has to go back to
    // the first start from within the second pass. The scaled delta stays 0 throughout.
    for (int frame = 0; frame < 37; ++frame) Advance(tweens, 0.0f, 1.0f / 60.0f);
    ASSERT_NE(point, start);
    shake->Rewind();
    EXPECT_EQ(point, start);
    shake->Kill();
    Advance(tweens, 0.0f, 0.25f);
    EXPECT_EQ(point, start);
}

// The shortcuts on a real transform: world against local values, and the object's lifetime.
TEST(TweenServiceTransform, ShortcutsDriveTheTransformUntilTheObjectDies) {
    engine::Time time;
    engine::Scene scene("tween test", time);
    engine::TweenService tweens;
    engine::SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    engine::SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    engine::Transform& transform = child.GetTransform();
    const glm::quat turned = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));

    // The end is a world position. The child starts at world x 10, so half way it stands at 11,
    // which is 1 relative to its parent.
    tweens.Move(transform, glm::vec3(12.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    tweens.ScaleLocal(transform, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear);
    tweens.Rotate(transform, turned, 1.0f);
    Advance(tweens, 0.5f, 0.5f);
    EXPECT_NEAR(transform.Position().x, 11.0f, Epsilon);
    EXPECT_NEAR(transform.LocalPosition().x, 1.0f, Epsilon);
    EXPECT_NEAR(transform.LocalScale().y, 2.0f, Epsilon);
    Advance(tweens, 0.5f, 0.5f);
    EXPECT_NEAR(glm::abs(glm::dot(transform.Rotation(), turned)), 1.0f, Epsilon);

    tweens.MoveLocal(transform, glm::vec3(0.0f, 5.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // Made after the move and so applied on top of it: within the one long frame the move writes
    // (1, 2.5, 0) first, and the shake then takes that as its centre. The parent is neither turned
    // nor scaled, so the strength of 0.5 bounds the local distance too.
    tweens.ShakePosition(transform, 1.0f, 0.5f).SetDelay(0.25f);
    Advance(tweens, 0.5f, 0.5f);
    EXPECT_NEAR(glm::distance(transform.LocalPosition(), glm::vec3(1.0f, 2.5f, 0.0f)), 0.0f,
                0.5f + Epsilon);
    // `transform` and `child` must not be used from here on. The shake would have 0.25 s left
    // after the next update, so an active count of zero shows that the object's death ended it.
    scene.DestroyNow(child);
    Advance(tweens, 0.5f, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A turret on a train running at 6 m/s: shaking the local position keeps it about its place on
// the train, while a world shake pins it to where the train was when the shake began.
TEST(TweenServiceTransform, ShakeUnderAMovingParent_StaysAboutTheLocalPlaceOnlyWhenLocal) {
    struct Case {
        const char* name;
        bool local;
        float farthestFromPlace;
    };
    // In 120 frames of 0.1 m the train covers 12 m. The world shake takes its centre on the first
    // update, when the train has gone 0.1 m, so the turret falls about 11.9 m behind, beyond the
    // limit of 11.
    const Case cases[] = {{"local shake", true, 0.05f}, {"world shake", false, 11.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time time;
        engine::Scene scene("shake test", time);
        engine::TweenService tweens;
        engine::SceneObject& train = scene.CreateObject("train");
        engine::SceneObject& turret = scene.CreateObject("turret", &train.GetTransform());
        engine::Transform& transform = turret.GetTransform();
        transform.SetLocalPosition({0.0f, 2.0f, 0.0f});
        // Both methods share one signature, so one pointer serves either case. Default arguments
        // don't apply through a member pointer, so the call spells out all of them.
        const auto shake = c.local ? &engine::TweenService::ShakeLocalPosition
                                   : &engine::TweenService::ShakePosition;
        (tweens.*shake)(transform, 3.0f, 0.05f, 10, 90.0f, false, false);
        float farthest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            // The train moves before the tweens are updated, and the place is computed after both,
            // so the distance compares positions of the same frame.
            train.GetTransform().Translate({0.0f, 0.0f, 6.0f / 60.0f});
            tweens.Update(engine::testing::FrameLoopKeys::Make(), 1.0f / 60.0f, 1.0f / 60.0f);
            const glm::vec3 place = train.GetTransform().TransformPoint({0.0f, 2.0f, 0.0f});
            farthest = std::max(farthest, glm::distance(transform.Position(), place));
        }
        if (c.local) {
            EXPECT_LE(farthest, c.farthestFromPlace + Epsilon);
        } else {
            EXPECT_GE(farthest, c.farthestFromPlace);
        }
    }
}

}  // namespace
