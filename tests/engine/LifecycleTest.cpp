/*
 * Pins down which callbacks a component gets and in what order, from loading a scene through
 * frames to being switched off or destroyed. Recorder components append lines of the form
 * "object:callback" to a journal shared through the fixture, and the tests compare it after
 * loading, toggling or running frames. Clearing the journal between steps narrows a comparison to
 * what came after. The later tests make set-up fail in several ways and check that the rest of the
 * scene plays on.
 */
#include "SceneFixture.h"

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class LifecycleTest : public SceneFixture {};

TEST_F(LifecycleTest, SceneLoad_InjectsAllThenCreatesInCreationOrderThenStarts) {
    Load([&](Scene& scene) {
        scene.CreateObject("A").AddComponent<Recorder>(journal);
        scene.CreateObject("B").AddComponent<Recorder>(journal);
    });
    // Injection finishes for both objects before either is created, so Created can rely on
    // injected services everywhere. Created and Activated then run as a pair per object, and
    // Started waits until both objects are active.
    EXPECT_THAT(journal, ElementsAre("A:Inject", "B:Inject", "A:Created", "A:Activated",
                                     "B:Created", "B:Activated", "A:Started", "B:Started"));
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("A:Step", "B:Step", "A:LateStep", "B:LateStep"));
}

TEST_F(LifecycleTest, InstantiatedMidFrame_IsCreatedAtOnceAndStartsBeforeItsFirstStep) {
    const Template spawned("T", [&](SceneObject& root) { root.AddComponent<Recorder>(journal); });
    Recorder* spawner = nullptr;
    Load([&](Scene& scene) { spawner = &scene.CreateObject("A").AddComponent<Recorder>(journal); });
    spawner->onStep = [&] {
        spawner->GetScene().Instantiate(spawned);
        // Without clearing the hook, the second frame would spawn another clone and its lines
        // would join the expected ones.
        spawner->onStep = nullptr;
    };
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("A:Step", "T(Clone):Inject", "T(Clone):Created",
                                     "T(Clone):Activated", "A:LateStep"));
    journal.clear();
    RunFrames(1);
    // The clone missed both step phases of the frame that made it. It is started at the head of
    // the next frame, before even the older object's Step.
    EXPECT_THAT(journal, ElementsAre("T(Clone):Started", "A:Step", "T(Clone):Step", "A:LateStep",
                                     "T(Clone):LateStep"));
}

// Waiting to start holds no claim on the component: destroyed at once or at the end of the
// frame, it is never started, and one made beside it starts as any other.
TEST_F(LifecycleTest, DestroyedBeforeItsFirstStart_NeverStarts) {
    const Template spawned("T", [&](SceneObject& root) { root.AddComponent<Recorder>(journal); });
    Recorder* spawner = nullptr;
    Load([&](Scene& scene) { spawner = &scene.CreateObject("A").AddComponent<Recorder>(journal); });
    spawner->onStep = [&] {
        Scene& scene = spawner->GetScene();
        SceneObject& atOnce = scene.Instantiate(spawned);
        scene.DestroyNow(atOnce);
        EXPECT_FALSE(Handle<SceneObject>(atOnce));
        // Unlike the clone above, this one lives until the end of the frame, so it is still
        // waiting to start when it is marked. The third clone is renamed so that its lines can be
        // told apart.
        scene.Destroy(scene.Instantiate(spawned));
        scene.Instantiate(spawned).SetName("Kept");
        spawner->onStep = nullptr;
    };
    RunFrames(1);
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Kept:Started", "A:Step", "Kept:Step", "A:LateStep",
                                     "Kept:LateStep"));
}

TEST_F(LifecycleTest, InactiveObject_IsCreatedWhenFirstActivatedAndStartsOnce) {
    SceneObject* object = nullptr;
    Load([&](Scene& scene) {
        object = &scene.CreateObject("A");
        object->AddComponent<Recorder>(journal);
        object->SetActive(false);
    });
    RunFrames(1);
    // Inactive objects are injected at load with the rest; creation waits for the first
    // activation.
    EXPECT_THAT(journal, ElementsAre("A:Inject"));
    journal.clear();

    object->SetActive(true);
    RunFrames(1);
    // The second round of switching off and on yields Deactivated and Activated but no second
    // Created or Started: those two happen once in a component's life.
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("A:Created", "A:Activated", "A:Started", "A:Step", "A:LateStep",
                            "A:Deactivated", "A:Activated", "A:Step", "A:LateStep"));
}

TEST_F(LifecycleTest, DisabledBeforeItsFirstStart_StartsOnlyOnceEnabled) {
    const Template spawned("T", [&](SceneObject& root) { root.AddComponent<Recorder>(journal); });
    Recorder* late = nullptr;
    Recorder* spawner = nullptr;
    Load([&](Scene& scene) { spawner = &scene.CreateObject("A").AddComponent<Recorder>(journal); });
    spawner->onStep = [&] {
        // Set up at once, its start waits for the next frame: switched off before it.
        late = spawner->GetScene().Instantiate(spawned).GetComponent<Recorder>();
        // The clone has already been created and activated by Instantiate, so this deactivates it
        // while its start is pending. Enabling it later therefore logs a second Activated,
        // followed by its first Started.
        late->SetEnabled(false);
        spawner->onStep = nullptr;
    };
    RunFrames(3);
    EXPECT_THAT(journal, Not(Contains("T(Clone):Started")));
    journal.clear();
    late->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("T(Clone):Activated", "T(Clone):Started", "A:Step", "T(Clone):Step", "A:LateStep",
                                     "T(Clone):LateStep"));
}

TEST_F(LifecycleTest, ChildOfInactiveParent_FollowsTheParent) {
    SceneObject* parent = nullptr;
    Load([&](Scene& scene) {
        parent = &scene.CreateObject("P");
        scene.CreateObject("C", &parent->GetTransform()).AddComponent<Recorder>(journal);
        parent->SetActive(false);
    });
    SceneObject& child = parent->GetTransform().GetChild(0).Object();
    // The child's own flag stays true while the parent is off; the state that counts combines it
    // with its ancestors'. Reactivating the parent creates the child immediately, with no frame
    // run.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("C:Inject", "C:Created", "C:Activated"));
}

TEST_F(LifecycleTest, DisabledComponent_IsCreatedButNeitherActivatedNorStepped) {
    Recorder* recorder = nullptr;
    Load([&](Scene& scene) {
        recorder = &scene.CreateObject("A").AddComponent<Recorder>(journal);
        recorder->SetEnabled(false);
    });
    RunFrames(1);
    // A disabled component on an active object does get Created, unlike one on an inactive object,
    // which has to wait for it.
    EXPECT_THAT(journal, ElementsAre("A:Inject", "A:Created"));
    journal.clear();
    recorder->SetEnabled(true);
    RunFrames(1);
    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("A:Activated", "A:Started", "A:Step", "A:LateStep", "A:Deactivated"));
}

class Thrower final : public Component {
protected:
    void Step() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingCallback_IsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    LogCapture log;
    Load([&](Scene& scene) {
        // Added before the recorder, so its exception is thrown ahead of B's Step. B must still
        // get both phases in both frames.
        scene.CreateObject("Faulty").AddComponent<Thrower>();
        scene.CreateObject("B").AddComponent<Recorder>(journal);
    });
    journal.clear();
    RunFrames(2);
    EXPECT_TRUE(log.HasError("Step of 'Faulty' failed: boom"));
    EXPECT_THAT(journal, ElementsAre("B:Step", "B:LateStep", "B:Step", "B:LateStep"));
}

// Empty because the container looks services up by type, so a distinct type is all the tests need.
struct Registry {};

class NeedsService final : public Component {
public:
    Registry* service = nullptr;

protected:
    // Resolve throws when nothing is bound, which ends this Inject and leaves the pointer null.
    void Inject(Container& container) override { service = &container.Resolve<Registry>(); }
};

TEST_F(LifecycleTest, Container_InjectsBoundServicesIntoLaterInstancesAndReportsMissingOnes) {
    Registry service;
    const Template needing("N", [](SceneObject& root) { root.AddComponent<NeedsService>(); });
    Scene& scene = Load([&](Scene& built) { built.GetContainer().Bind(service); });
    EXPECT_EQ(scene.Instantiate(needing).GetComponent<NeedsService>()->service, &service);
    // The container can be resolved from itself without being bound, and binding a second service
    // of a type already bound throws.
    EXPECT_EQ(&scene.GetContainer().Resolve<Container>(), &scene.GetContainer());
    EXPECT_THROW(scene.GetContainer().Bind(service), std::logic_error);

    LogCapture log;
    // The new scene does not inherit the binding made for the previous one, so the same component
    // now fails its Inject.
    Load([](Scene& built) { built.CreateObject("Lonely").AddComponent<NeedsService>(); });
    EXPECT_TRUE(log.HasError("Inject of 'Lonely' failed"));
}

TEST_F(LifecycleTest, Instantiate_NamesTheCopyAfterItsTemplateAndLeavesItsPartsAlone) {
    const Template follower("Melee2", [](SceneObject& root) {
        // The part shares no name with the template, so it shows that "(Clone)" is added to the
        // root alone. Looking up plain "Melee2" must find nothing, and with two copies present the
        // first made is found.
        root.GetScene().CreateObject("Root", &root.GetTransform());
    });
    Scene& scene = Load();
    SceneObject& placed = scene.Instantiate(follower, {1, 0, 2}, glm::quat(1, 0, 0, 0));
    scene.Instantiate(follower);
    EXPECT_EQ(placed.Name(), "Melee2(Clone)");
    EXPECT_EQ(scene.FindByName("Melee2(Clone)"), &placed);
    EXPECT_EQ(scene.FindByName("Melee2"), nullptr);
    EXPECT_NE(placed.GetTransform().Find("Root"), nullptr);
}

// Steps its object forward through a point the scene builder must set.
class Follower final : public Recorder {
public:
    using Recorder::Recorder;
    Transform* target = nullptr;

protected:
    // Pairs the name used in the log with the pointer's value at the time of the call. A null
    // value makes the set-up fail before Inject, so the builder has to set the target while the
    // scene is being built.
    std::vector<RequiredReference> RequiredReferences() const override {
        return {{"target", target}};
    }
};

// Throws in one set-up callback; records every callback it gets, and touches its trigger.
class FailingSetUp final : public Recorder {
public:
    // The flag picks the one callback that throws: Inject when true, Created when false.
    FailingSetUp(std::vector<std::string>& journal, bool failInject)
        : Recorder(journal), _failInject(failInject) {}

protected:
    void Inject(Container& container) override {
        Recorder::Inject(container);
        // The scenes using this class bind no Registry, so Resolve throws. The base has recorded
        // the call by then, which is why "Faulty:Inject" still appears in the journal.
        if (_failInject) container.Resolve<Registry>();
    }
    void Created() override {
        Recorder::Created();
        // Started before the throw on purpose: the routine never ends by itself, so a running
        // count of zero later proves that switching the component off stopped it.
        StartRoutine(Forever());
        if (!_failInject) throw std::runtime_error("no track here");
    }
    // Recorded as a Step, which no case expects, so a trigger callback reaching the switched-off
    // component would fail the comparison.
    void TriggerEntered(Collider&) override { Recorder::Step(); }

private:
    Routine Forever() {
        for (;;) co_await NextFrame{};
    }
    bool _failInject;
};

TEST_F(LifecycleTest, FailedSetUp_SwitchesTheComponentOffWithOneLineAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        const char* logged;
        std::vector<std::string> callbacks;  // what the faulty object is told, ever
    };
    // How far set-up got decides what follows. A failure in Inject means neither Created nor
    // Destroyed, a failure in Created is still paired with Destroyed, and a missing reference
    // means no callback whatever.
    const Case cases[] = {
        {"ServiceMissing",
         [&](SceneObject& object) { object.AddComponent<FailingSetUp>(journal, true); },
         "Inject of 'Faulty' failed: nothing bound for",
         {"Faulty:Inject"}},
        {"CreatedThrows",
         [&](SceneObject& object) { object.AddComponent<FailingSetUp>(journal, false); },
         "Created of 'Faulty' failed: no track here",
         {"Faulty:Inject", "Faulty:Created", "Faulty:Destroyed"}},
        {"BuilderReferenceMissing",
         [&](SceneObject& object) { object.AddComponent<Follower>(journal); },
         "Set-up of 'Faulty' failed: reference 'target' is not set",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        LogCapture log;
        Component* faulty = nullptr;
        Load([&](Scene& scene) {
            SceneObject& object = scene.CreateObject("Faulty");
            object.AddComponent<BoxCollider>().SetTrigger(true);
            c.add(object);
            // The add function returns nothing, so the new component is taken as the last one on
            // the object; this must come right after adding it.
            faulty = object.Components().back().get();
            SceneObject& other = scene.CreateObject("Other");
            other.AddComponent<BoxCollider>();
            other.AddComponent<Recorder>(journal).onTrigger = [&] {
                journal.push_back("Other:TriggerEntered");
            };
        });
        RunFrames(3);
        // Toggling must not bring a switched-off component back. The frame after it is the fourth,
        // which accounts for the four Steps of "Other".
        faulty->SetEnabled(false);
        faulty->SetEnabled(true);
        RunFrames(1);
        EXPECT_TRUE(faulty->SwitchedOff());
        EXPECT_FALSE(faulty->IsActiveAndEnabled());
        EXPECT_EQ(ActiveScene().Routines().RunningCount(), 0u);
        const std::vector<LogLine> lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const LogLine& line) { return line.level == LogLevel::Error; }),
                  1);
        EXPECT_TRUE(log.HasError(c.logged));
        EXPECT_TRUE(log.HasError("the component is switched off"));
        // The other object plays on: its Step ran every frame, and it touched the faulty one.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Other:Step"), 4);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Other:TriggerEntered"), 1);
        // Replacing the scene destroys the old one, so that Destroyed lines reach the journal
        // before it is filtered. The pointer to the faulty component must not be used after this.
        Load();
        std::vector<std::string> toldFaulty;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(toldFaulty),
                     [](const std::string& entry) { return entry.starts_with("Faulty:"); });
        EXPECT_EQ(toldFaulty, c.callbacks);
    }
}

// A service the builder binds, and a component that takes it in Inject.
class NeedsFollower final : public Recorder {
public:
    using Recorder::Recorder;
    Follower* follower = nullptr;

protected:
    void Inject(Container& container) override {
        Recorder::Inject(container);
        // Resolve throws for a service that is bound but switched off, so the failure spreads to
        // this component and it is switched off in turn.
        follower = &container.Resolve<Follower>();
    }
};

TEST_F(LifecycleTest, ServiceSwitchedOff_IsRefusedToTheComponentsThatNeedIt) {
    LogCapture log;
    NeedsFollower* needing = nullptr;
    Load([&](Scene& scene) {
        // Created before the service, so that its Inject runs first.
        needing = &scene.CreateObject("Needing").AddComponent<NeedsFollower>(journal);
        auto& follower = scene.CreateObject("Service").AddComponent<Follower>(journal);
        scene.GetContainer().Bind(follower);
        scene.CreateObject("Bystander").AddComponent<Recorder>(journal);
    });
    RunFrames(1);
    EXPECT_TRUE(needing->SwitchedOff());
    EXPECT_TRUE(log.HasError("Set-up of 'Service' failed: reference 'target' is not set"));
    EXPECT_TRUE(log.HasError("Inject of 'Needing' failed:"));
    EXPECT_TRUE(log.HasError("of 'Service' is switched off"));
    // "Needing" is injected first yet is already refused the service, so required references are
    // checked before injection begins. No line of "Service" appears, and "Bystander" goes through
    // its full start and first frame.
    EXPECT_THAT(journal, ElementsAre("Needing:Inject", "Bystander:Inject", "Bystander:Created",
                                     "Bystander:Activated", "Bystander:Started", "Bystander:Step",
                                     "Bystander:LateStep"));
}

}  // namespace
}  // namespace engine::testing
