/*
 * Tests how coroutine routines started by a component run against a scene's frames: when their
 * waits end, in what order they resume and what ends them early. The fixture loads an empty scene
 * and adds a probe to start routines from; small coroutines count steps or write to the journal,
 * and the tests advance the scene with RunFrames and compare. StartRoutine runs a routine at once
 * up to its first wait, so an endless next-frame loop has taken 1 + n steps after n frames.
 * Counters, flags and the journal are passed by reference and must outlive the routine's frame.
 */
#include "SceneFixture.h"

#include "engine/core/Template.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public SceneFixture {
protected:
    void SetUp() override { probe = &Load().CreateObject("Owner").AddComponent<Probe>(); }

    struct Counter {
        int steps = 0;
        bool freed = false;
    };

    Probe* probe = nullptr;
    // Members of the fixture, because a routine may still be running when the test body ends: its
    // frame is freed when the scene is unloaded in TearDown, and FrameProbe then writes to freed.
    Counter first;
    Counter second;
};

// Sets a flag when the routine's frame is freed, wherever it stood.
struct FrameProbe {
    bool& freed;
    ~FrameProbe() { freed = true; }
};

Routine Waiting(float seconds, bool real, int& finished) {
    if (real)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    ++finished;
}

TEST_F(RoutineTest, AtTimeScaleZero_ScaledWaitsStopAndRealTimeWaitsGoOn) {
    int scaled = 0;
    int real = 0;
    probe->StartRoutine(Waiting(0.5f, false, scaled));
    probe->StartRoutine(Waiting(0.5f, true, real));
    Clock().SetTimeScale(0.0f);
    // Thirty frames are half a second at 60 frames a second, enough for the real wait. Game time
    // stood still, so the scaled wait still has its whole 0.5 s to go, and needs 30 more frames
    // once the scale is back at 1.
    RunFrames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Clock().SetTimeScale(1.0f);
    RunFrames(29);
    EXPECT_EQ(scaled, 0);
    RunFrames(1);
    EXPECT_EQ(scaled, 1);
}

// A template because Counter is a protected member of the fixture: deduction supplies the type
// without naming it out here.
template <typename Counter>
Routine Counting(Counter& counter) {
    // Lives in the coroutine frame. The loop below has no end, so freed is set when the suspended
    // frame is destroyed from outside.
    FrameProbe frame{counter.freed};
    for (;;) {
        ++counter.steps;
        co_await NextFrame{};
    }
}

struct OwnerEnd {
    const char* name;
    std::function<void(Scene&, SceneObject&)> end;
    // Three steps are one at the start and one in each of the two frames before the end; a
    // deferred destruction adds the step of its own frame, which makes 4.
    int finalSteps;  // a destruction at the end of the frame lets that frame's routines run
};

TEST_F(RoutineTest, OwnersDeactivationOrDestruction_EndsTheRoutineAndFreesItsFrame) {
    const OwnerEnd ends[] = {
        {"deactivate", [](Scene&, SceneObject& owner) { owner.SetActive(false); }, 3},
        {"destroy", [](Scene& scene, SceneObject& owner) { scene.Destroy(owner); }, 4},
        {"destroy now", [](Scene& scene, SceneObject& owner) { scene.DestroyNow(owner); }, 3},
    };
    for (const OwnerEnd& end : ends) {
        SCOPED_TRACE(end.name);
        Probe& owner = ActiveScene().CreateObject("Owner").AddComponent<Probe>();
        Counter counter;
        const RoutineHandle routine = owner.StartRoutine(Counting(counter));
        RunFrames(2);
        EXPECT_EQ(counter.steps, 3);
        EXPECT_TRUE(owner.IsRunning(routine));
        end.end(ActiveScene(), owner.GetObject());
        RunFrames(3);
        EXPECT_EQ(counter.steps, end.finalSteps);
        EXPECT_TRUE(counter.freed);
    }
    EXPECT_EQ(ActiveScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, OwnerDestroyedWhileBeingBuilt_EndsTheRoutineItStarted) {
    Counter counter;
    // The builder starts the routine and destroys its own object while Instantiate is still
    // running. The step taken inside StartRoutine is the single one, so the count stays at 1 over
    // the next three frames.
    const Template doomed("Doomed", [&](SceneObject& root) {
        root.AddComponent<Probe>().StartRoutine(Counting(counter));
        root.GetScene().DestroyNow(root);
    });
    ActiveScene().Instantiate(doomed);
    RunFrames(3);
    EXPECT_EQ(counter.steps, 1);
    EXPECT_TRUE(counter.freed);
    EXPECT_EQ(ActiveScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutine_EndsOnlyThatRoutine) {
    const RoutineHandle stopped = probe->StartRoutine(Counting(first));
    probe->StartRoutine(Counting(second));
    probe->StopRoutine(stopped);
    RunFrames(2);
    EXPECT_EQ(first.steps, 1);
    EXPECT_TRUE(first.freed);
    EXPECT_EQ(second.steps, 3);
    EXPECT_FALSE(probe->IsRunning(stopped));
}

Routine SwitchingOwnerOff(SceneObject& owner) {
    co_await NextFrame{};
    owner.SetActive(false);
}

// A routine that switches its own object off ends every routine of that object, started before or
// after it, and no other; the handles of all of them are still told apart.
TEST_F(RoutineTest, RoutineSwitchingItsOwnerOff_EndsAllTheOwnersRoutinesAndOnlyThose) {
    Probe& owner = ActiveScene().CreateObject("Pooled").AddComponent<Probe>();
    Counter older;
    Counter newer;
    Counter other;
    const RoutineHandle olderRoutine = owner.StartRoutine(Counting(older));
    const RoutineHandle otherRoutine = probe->StartRoutine(Counting(other));
    // Started between older and newer, so that in the frame where it switches the object off,
    // older comes before it in the resume order and newer after it. The owner's routines thus end
    // while the frame's resuming is under way.
    owner.StartRoutine(SwitchingOwnerOff(owner.GetObject()));
    const RoutineHandle newerRoutine = owner.StartRoutine(Counting(newer));
    RunFrames(3);
    EXPECT_TRUE(older.freed);
    EXPECT_TRUE(newer.freed);
    EXPECT_FALSE(owner.IsRunning(olderRoutine));
    EXPECT_FALSE(owner.IsRunning(newerRoutine));
    EXPECT_TRUE(probe->IsRunning(otherRoutine));
    EXPECT_EQ(other.steps, 4);
    EXPECT_EQ(ActiveScene().Routines().RunningCount(), 1u);
    probe->StopRoutine(otherRoutine);  // its counter lives on this stack
}

// The frame holds wait by value, so the function object lives as long as the routine it made.
Routine Resuming(std::vector<std::string>& journal, std::function<Routine()> wait) {
    co_await wait();
    journal.push_back("resumed");
}

// Each wait begun during a frame's Step ends in the next frame, between Step and LateStep.
TEST_F(RoutineTest, WaitsBegunInStep_EndInTheNextFrameAfterStep) {
    struct Case {
        const char* name;
        std::function<Routine()> wait;
    };
    const Case cases[] = {
        {"next frame", []() -> Routine { co_await NextFrame{}; }},
        {"a frame of game time",
         []() -> Routine { co_await WaitSeconds{static_cast<float>(FrameSeconds)}; }},
        {"a frame of real time",
         []() -> Routine { co_await WaitRealSeconds{static_cast<float>(FrameSeconds)}; }},
        {"a condition that holds", []() -> Routine { co_await WaitUntil{[] { return true; }}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& recorder = Load().CreateObject("A").AddComponent<Recorder>(journal);
        // The first frame gets Started out of the way; clearing the journal after it leaves Step,
        // LateStep and the resumption to compare.
        RunFrames(1);
        recorder.onStep = [&] {
            recorder.StartRoutine(Resuming(journal, c.wait));
            recorder.onStep = nullptr;
        };
        journal.clear();
        RunFrames(3);
        EXPECT_THAT(journal, ElementsAre("A:Step", "A:LateStep", "A:Step", "resumed",
                                         "A:LateStep", "A:Step", "A:LateStep"));
    }
}

// The inner routine is moved into this frame and awaited there. What StartRoutine receives, and
// whose place in the start order counts, is this outer routine.
Routine Noting(std::vector<std::string>& journal, const char* name, Routine wait) {
    co_await std::move(wait);
    journal.push_back(name);
}

Routine GameSeconds(float seconds) {
    co_await WaitSeconds{seconds};
}

Routine RealSeconds(float seconds) {
    co_await WaitRealSeconds{seconds};
}

Routine Until(const bool& flag) {
    co_await WaitUntil{[&] { return flag; }};
}

Routine Raising(bool& flag) {
    co_await WaitSeconds{0.5f};
    flag = true;
}

// Its condition wait begins at the end of the frame before the others are due, last of all.
Routine LateUntil(const bool& flag) {
    // 0.47 s is 28.2 frames, so this wait ends in frame 29. The end of that frame follows, and the
    // condition is first asked in frame 30, after Raising has set the flag.
    co_await WaitSeconds{0.47f};
    co_await EndOfFrame{};
    co_await WaitUntil{[&] { return flag; }};
}

// At 60 frames a second every wait below but the first is over in frame 30, and they resume in
// the order they were started, whatever their kind, their end or when their wait began; a
// condition is asked in that order too, so the first sees the flag only in the next frame.
TEST_F(RoutineTest, RoutinesDueInOneFrame_ResumeInTheOrderTheyWereStarted) {
    bool flag = false;
    probe->StartRoutine(Noting(journal, "first condition", Until(flag)));
    probe->StartRoutine(Noting(journal, "raised the flag", Raising(flag)));
    probe->StartRoutine(Noting(journal, "real 0.5 s", RealSeconds(0.5f)));
    // 0.495 s is 29.7 frames, so this is due in frame 30 like the 0.5 s waits. It expires earlier
    // than they do, yet resumes after them because it was started later.
    probe->StartRoutine(Noting(journal, "game 0.495 s", GameSeconds(0.495f)));
    probe->StartRoutine(Noting(journal, "late condition", LateUntil(flag)));
    probe->StartRoutine(Noting(journal, "condition", Until(flag)));
    RunFrames(29);
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("raised the flag", "real 0.5 s", "game 0.495 s",
                                     "late condition", "condition"));
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("first condition"));
}

Routine AtEndOfFrame(std::vector<std::string>& journal, const Scene& scene) {
    journal.push_back("started");
    co_await EndOfFrame{};
    journal.push_back(scene.FindByName("Doomed") ? "too early" : "end of frame, doomed gone");
    co_await EndOfFrame{};
    journal.push_back("next end of frame");
}

TEST_F(RoutineTest, EndOfFrame_ResumesAfterLateStepOnceTheFramesDestroyedObjectsAreGone) {
    Recorder& recorder = ActiveScene().CreateObject("Doomed").AddComponent<Recorder>(journal);
    // Destroy takes effect at the end of the frame, so the recorder still gets its LateStep. The
    // routine belongs to probe, on another object, and so outlives the recorder.
    recorder.onStep = [&] {
        ActiveScene().Destroy(recorder.GetObject());
        probe->StartRoutine(AtEndOfFrame(journal, ActiveScene()));
    };
    journal.clear();
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("Doomed:Started", "Doomed:Step", "started", "Doomed:LateStep",
                                     "Doomed:Deactivated", "Doomed:Destroyed",
                                     "end of frame, doomed gone", "next end of frame"));
}

Routine EndOfFrameAfterNextFrame() {
    co_await NextFrame{};
    // The wait above ends during frame 1, before that frame's end, so this one is over at the same
    // point as in EndOfFrameOnly.
    co_await EndOfFrame{};
}

Routine EndOfFrameOnly() {
    co_await EndOfFrame{};
}

// The first began its wait a frame later than the others, and still comes first; a routine
// stopped while it waits is not resumed.
TEST_F(RoutineTest, EndOfFrameWaits_ResumeInTheOrderTheRoutinesWereStarted) {
    probe->StartRoutine(Noting(journal, "first", EndOfFrameAfterNextFrame()));
    probe->StartRoutine(Noting(journal, "second", EndOfFrameOnly()));
    const RoutineHandle stopped = probe->StartRoutine(Noting(journal, "stopped", EndOfFrameOnly()));
    probe->StartRoutine(Noting(journal, "fourth", EndOfFrameOnly()));
    probe->StopRoutine(stopped);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("first", "second", "fourth"));
}

Routine Child(std::vector<std::string>& journal) {
    journal.push_back("child begins");
    co_await NextFrame{};
    journal.push_back("child ends");
}

Routine Parent(std::vector<std::string>& journal, const bool& flag) {
    co_await WaitUntil{[&] { return flag; }};
    journal.push_back("condition held");
    co_await Child(journal);
    journal.push_back("parent goes on");
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines_RunInPlace) {
    bool flag = false;
    probe->StartRoutine(Parent(journal, flag));
    RunFrames(3);
    EXPECT_TRUE(journal.empty());
    flag = true;
    // One frame takes the parent past its condition and into the child, up to the child's own
    // wait. The next takes the child to its end and the parent past it, with no frame lost in
    // between.
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("condition held", "child begins"));
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("condition held", "child begins", "child ends", "parent goes on"));
}

Routine Throwing() {
    co_await NextFrame{};
    throw std::runtime_error("bad routine");
}

TEST_F(RoutineTest, ThrowingRoutine_IsLoggedAndOthersGoOn) {
    LogCapture log;
    probe->StartRoutine(Throwing());
    probe->StartRoutine(Counting(first));
    // Throwing fails in the first of these frames, ahead of Counting, which still takes its step
    // there and in the second: 1 + 2 = 3.
    RunFrames(2);
    EXPECT_TRUE(log.HasError("routine of 'Owner' failed: bad routine"));
    EXPECT_EQ(first.steps, 3);
}

class Delayed final : public Component {
public:
    // "Ring" adds 1 and the function in the test adds 10, so the sum tells which calls were made:
    // 11 is one of each.
    int calls = 0;

protected:
    void Created() override {
        ExposeMethod("Ring", [this] { ++calls; });
    }
};

TEST_F(RoutineTest, CallLater_ByNameOrFunctionAfterGameTimeAndNotAfterDeactivation) {
    LogCapture log;
    Delayed& delayed = ActiveScene().CreateObject("Bell").AddComponent<Delayed>();
    delayed.CallLater("Ring", 0.25f);
    delayed.CallLater([&] { delayed.calls += 10; }, 0.5f);
    // The name is looked up during CallLater itself, so the error is logged before a frame has
    // run.
    delayed.CallLater("Missing", 0.1f);
    EXPECT_TRUE(log.HasError("'Bell' has no method 'Missing'"));
    RunFrames(15);
    EXPECT_EQ(delayed.calls, 1);
    RunFrames(15);
    EXPECT_EQ(delayed.calls, 11);
    delayed.CallLater("Ring", 0.1f);
    delayed.GetObject().SetActive(false);
    // Switching the object on again does not bring the pending call back: 0.1 s is 6 frames, 30 go
    // by, and the sum stays at 11.
    delayed.GetObject().SetActive(true);
    RunFrames(30);
    EXPECT_EQ(delayed.calls, 11);
}

TEST_F(RoutineTest, StartOnInactiveObject_IsRefusedWithAnError) {
    LogCapture log;
    probe->GetObject().SetActive(false);
    EXPECT_FALSE(probe->StartRoutine(Counting(first)));
    EXPECT_TRUE(log.HasError("inactive"));
}

}  // namespace
}  // namespace engine::testing
