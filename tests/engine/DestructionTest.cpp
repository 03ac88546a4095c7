/*
 * Checks when destroyed objects leave a scene and what the scene still finds and steps afterwards.
 * Destroy marks an object to go at the end of a frame or after a delay in game time, while
 * DestroyNow ends it at once, even from inside its own step. Recorder components write their life
 * events to the fixture's shared journal, which the tests clear before the frames they want to
 * read. Handles show whether an object is still there without the test touching a dead pointer.
 */
#include "SceneFixture.h"

#include "engine/core/Handle.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class DestructionTest : public SceneFixture {};

TEST_F(DestructionTest, Destroy_KeepsTheObjectFoundUntilTheEndOfTheFrame) {
    Recorder* doomed = nullptr;
    Scene& scene = Load(
        [&](Scene& built) { doomed = &built.CreateObject("A").AddComponent<Recorder>(journal); });
    Handle<SceneObject> handle(doomed->GetObject());
    bool foundAfterDestroy = false;
    doomed->onStep = [&] {
        scene.Destroy(doomed->GetObject());
        foundAfterDestroy =
            scene.FindByName("A") != nullptr && scene.FindFirst<Recorder>() == doomed;
    };
    // Drops what loading wrote, so the list below begins with the frame's own step.
    journal.clear();
    RunFrames(1);
    EXPECT_TRUE(foundAfterDestroy);
    // LateStep still comes after the Destroy made in Step, because the object lives until the
    // frame ends.
    EXPECT_THAT(journal, ElementsAre("A:Step", "A:LateStep", "A:Deactivated", "A:Destroyed"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.FindByName("A"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, DestroyAfterDelay_FollowsGameTimeAndWaitsWhilePaused) {
    Scene& scene = Load();
    SceneObject& object = scene.CreateObject("A");
    Handle<SceneObject> handle(object);
    scene.Destroy(object, 0.5f);
    RunFrames(29);  // 0.483 s
    EXPECT_TRUE(handle);
    Clock().SetTimeScale(0.0f);
    // At time scale 0 these 60 frames add no game time; counted in real time they would be a full
    // second, well past the delay.
    RunFrames(60);
    EXPECT_TRUE(handle);
    Clock().SetTimeScale(1.0f);
    RunFrames(1);  // 0.5 s
    EXPECT_FALSE(handle);
}

TEST_F(DestructionTest, DestroyNow_EndsHandlesAtOnceAndASelfDestroyingComponentIsSafe) {
    Recorder* self = nullptr;
    Scene& scene = Load(
        [&](Scene& built) { self = &built.CreateObject("A").AddComponent<Recorder>(journal); });
    Handle<Recorder> component(*self);
    self->onStep = [&] {
        scene.DestroyNow(self->GetObject());
        // The component's own step is still running here, yet handles and lookups must already
        // have let go of it.
        EXPECT_FALSE(component);
        EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
    };
    journal.clear();
    // The second frame shows that the destroyed component is not stepped again; no LateStep
    // follows in the first either.
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("A:Step", "A:Deactivated", "A:Destroyed"));
}

TEST_F(DestructionTest, DestroyingAParent_DestroysItsSubtree) {
    Scene& scene = Load();
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>(journal);
    SceneObject& sibling = scene.CreateObject("S");
    Handle<SceneObject> childHandle(child);
    scene.Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(childHandle);
    // Destroyed before its first frame, the child still goes through that whole frame, from
    // Started to LateStep, before it ends with its parent.
    EXPECT_THAT(journal, ElementsAre("C:Inject", "C:Created", "C:Activated", "C:Started", "C:Step",
                                     "C:LateStep", "C:Deactivated", "C:Destroyed"));
    EXPECT_EQ(scene.Roots(), std::vector<Transform*>{&sibling.GetTransform()});
}

TEST_F(DestructionTest, ManyDestroyedObjects_LeaveLookupsAndStepsIntact) {
    Scene& scene = Load();
    std::vector<Handle<SceneObject>> kept;
    for (int i = 0; i < 300; ++i) {
        SceneObject& object = scene.CreateObject(std::to_string(i));
        // Keeps 0, 3, 6 and so on up to 297, 100 of the 300, so gaps of two lie between the kept
        // ones.
        if (i % 3 == 0)
            kept.emplace_back(object);
        else
            scene.Destroy(object);
    }
    RunFrames(1);
    EXPECT_EQ(scene.ObjectCount(), kept.size());
    for (const auto& object : kept) EXPECT_EQ(scene.FindByName(object->Name()), object.Get());
    scene.DestroyNow(*kept.front());
    RunFrames(1);
    EXPECT_EQ(scene.FindByName("0"), nullptr);
    // The second object kept is the one named "3"; it must still be found after "0" has gone.
    EXPECT_EQ(scene.FindByName("3"), kept[1].Get());
}

TEST_F(DestructionTest, ManyDestroyedObjects_LeaveEveryKeptComponentSteppingInItsPhases) {
    Scene& scene = Load();
    std::vector<std::string> kept;
    for (int i = 0; i < 300; ++i) {
        SceneObject& object = scene.CreateObject("Kept" + std::to_string(i));
        if (i % 3 == 0) {
            object.AddComponent<Recorder>(journal);
            kept.push_back(object.Name() + ":Step");
        } else {
            object.AddComponent<Probe>();  // steps in no phase
            scene.Destroy(object);
        }
    }
    RunFrames(1);  // the destroyed go, and the scene packs what is left
    journal.clear();
    RunFrames(1);
    std::vector<std::string> stepped;
    for (const std::string& line : journal) {
        // The colon matters: without it "LateStep" lines would match as well.
        if (line.ends_with(":Step")) stepped.push_back(line);
    }
    // Compares order as well as content: each kept component steps once, in the order of creation.
    EXPECT_EQ(stepped, kept);
}

// Destroyed in a pass, beside places already emptied and at both ends of the list: only
// those still there step, in the rest of that pass and in the frames after.
TEST_F(DestructionTest, DestroyedDuringAPass_AreSkippedWhereverTheyStood) {
    Scene& scene = Load();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(&scene.CreateObject(std::to_string(i)));
        objects.back()->AddComponent<Recorder>(journal);
    }
    RunFrames(1);
    objects[1]->GetComponent<Recorder>()->onStep = [&] {
        // Object 0 has already stepped when 1 runs this; the others listed have not. 5 and 7 lie
        // beside the emptied 6, 11 and 10 empty the end from the back, and 2 is the very next to
        // step.
        for (int gone : {6, 5, 7, 11, 10, 0, 2}) scene.DestroyNow(*objects[gone]);
    };
    const auto stepped = [&] {
        std::vector<std::string> names;
        for (const std::string& line : journal) {
            if (line.ends_with(":Step")) names.push_back(line.substr(0, line.find(':')));
        }
        journal.clear();
        return names;
    };
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(stepped(), ElementsAre("0", "1", "3", "4", "8", "9"));
    // The destroyed objects' pointers are dangling now, so the callback must not run a second
    // time.
    objects[1]->GetComponent<Recorder>()->onStep = nullptr;
    RunFrames(1);
    EXPECT_THAT(stepped(), ElementsAre("1", "3", "4", "8", "9"));
}

TEST_F(DestructionTest, Lookups_ByTypeNameAndTagSeeOnlyActiveObjectsUnlessAsked) {
    Scene& scene = Load();
    SceneObject& first = scene.CreateObject("Enemy");
    first.SetTag("Enemy");
    first.AddComponent<Probe>();
    SceneObject& second = scene.CreateObject("Enemy");
    second.SetTag("Enemy");
    second.AddComponent<Probe>();
    first.SetActive(false);
    EXPECT_EQ(scene.FindByName("Enemy"), &second);
    EXPECT_EQ(scene.FindWithTag("Enemy"), std::vector<SceneObject*>{&second});
    EXPECT_EQ(scene.FindAll<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindAll<Probe>(true).size(), 2u);
    // With inactive objects included, the earlier one comes first again.
    EXPECT_EQ(scene.FindFirst<Probe>(true), first.GetComponent<Probe>());
}

}  // namespace
}  // namespace engine::testing
