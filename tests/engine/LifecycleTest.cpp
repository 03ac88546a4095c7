#include "SceneFixture.h"

#include "engine/core/Template.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public SceneFixture {};

TEST_F(LifecycleTest, SceneLoad_InjectsAllThenCreatesInCreationOrderThenStarts) {
    Load([&](Scene& scene) {
        scene.CreateObject("A").AddComponent<Recorder>(journal);
        scene.CreateObject("B").AddComponent<Recorder>(journal);
    });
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
        spawner->onStep = nullptr;
    };
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("A:Step", "T(Clone):Inject", "T(Clone):Created",
                                     "T(Clone):Activated", "A:LateStep"));
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("T(Clone):Started", "A:Step", "T(Clone):Step", "A:LateStep",
                                     "T(Clone):LateStep"));
}

TEST_F(LifecycleTest, InactiveObject_IsCreatedWhenFirstActivatedAndStartsOnce) {
    SceneObject* object = nullptr;
    Load([&](Scene& scene) {
        object = &scene.CreateObject("A");
        object->AddComponent<Recorder>(journal);
        object->SetActive(false);
    });
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("A:Inject"));
    journal.clear();

    object->SetActive(true);
    RunFrames(1);
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("A:Created", "A:Activated", "A:Started", "A:Step", "A:LateStep",
                            "A:Deactivated", "A:Activated", "A:Step", "A:LateStep"));
}

TEST_F(LifecycleTest, ChildOfInactiveParent_FollowsTheParent) {
    SceneObject* parent = nullptr;
    Load([&](Scene& scene) {
        parent = &scene.CreateObject("P");
        scene.CreateObject("C", &parent->GetTransform()).AddComponent<Recorder>(journal);
        parent->SetActive(false);
    });
    SceneObject& child = parent->GetTransform().GetChild(0).Object();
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
        scene.CreateObject("Faulty").AddComponent<Thrower>();
        scene.CreateObject("B").AddComponent<Recorder>(journal);
    });
    journal.clear();
    RunFrames(2);
    EXPECT_TRUE(log.HasError("Step of 'Faulty' failed: boom"));
    EXPECT_THAT(journal, ElementsAre("B:Step", "B:LateStep", "B:Step", "B:LateStep"));
}

struct Service {};

class NeedsService final : public Component {
public:
    Service* service = nullptr;

protected:
    void Inject(Container& container) override { service = &container.Resolve<Service>(); }
};

TEST_F(LifecycleTest, Container_InjectsBoundServicesIntoLaterInstancesAndReportsMissingOnes) {
    Service service;
    const Template needing("N", [](SceneObject& root) { root.AddComponent<NeedsService>(); });
    Scene& scene = Load([&](Scene& built) { built.GetContainer().Bind(service); });
    EXPECT_EQ(scene.Instantiate(needing).GetComponent<NeedsService>()->service, &service);
    EXPECT_EQ(&scene.GetContainer().Resolve<Container>(), &scene.GetContainer());
    EXPECT_THROW(scene.GetContainer().Bind(service), std::logic_error);

    LogCapture log;
    Load([](Scene& built) { built.CreateObject("Lonely").AddComponent<NeedsService>(); });
    EXPECT_TRUE(log.HasError("Inject of 'Lonely' failed"));
}

TEST_F(LifecycleTest, Instantiate_NamesTheCopyAfterItsTemplateAndLeavesItsPartsAlone) {
    const Template follower("Melee2", [](SceneObject& root) {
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

}  // namespace
}  // namespace engine::testing
