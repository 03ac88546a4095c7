/*
 * Checks trigger contacts, spatial queries, rigid bodies, planes and layers of the physics engine
 * against numbers worked out by hand. A scene test builds its objects inside Load, changes
 * transforms, layers or collider settings, and runs fixed steps. It then compares what physics
 * reports: callback lines that components write into the fixture's journal, or the results of
 * Raycast and OverlapSphere. The order matters, because a change made between steps shows up in
 * callbacks at the next step, and a journal that is not cleared still holds the lines of earlier
 * steps. The plane and layer tests at the end need no scene.
 */
#include "SceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Plane.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Writes "Zone entered Mover" and the like for every trigger callback on its object.
class ContactJournal final : public Component {
public:
    explicit ContactJournal(std::vector<std::string>& journal) : _journal(journal) {}

    // Optional hook, run from within the callback, so a test can change the scene while contacts
    // are still being reported.
    std::function<void(Collider&)> onEntered;

protected:
    // The line is written before the hook runs, because the hook may destroy the other object and
    // its name could not be read afterwards.
    void TriggerEntered(Collider& other) override {
        Note("entered", other);
        if (onEntered) onEntered(other);
    }
    void TriggerStayed(Collider& other) override { Note("stayed", other); }
    void TriggerLeft(Collider& other) override { Note("left", other); }

private:
    // The object that was told comes first and the one it met second: "Zone left Mover" means that
    // Zone's component heard it. One contact gives two lines when both objects keep a journal, and
    // one when only one does.
    void Note(const char* what, const Collider& other) {
        _journal.push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
    }

    // Held by reference, so the vector must outlive the component. Lines written by an object that
    // is later destroyed stay readable.
    std::vector<std::string>& _journal;
};

// Fails on every entry with a message that the test can look for in the log.
class ThrowingHandler final : public Component {
protected:
    void TriggerEntered(Collider&) override { throw std::runtime_error("handler broke"); }
};

class PhysicsTest : public SceneFixture {
protected:
    // One frame of exactly one fixed step.
    void Step(int count = 1) { RunFrames(count, 0.02); }

    // Creates an object at a position and gives it one component, which it returns. The position
    // is set before the component is added, so a collider joins at its intended place and not at
    // the origin.
    template <typename T>
    static T& Place(Scene& scene, const char* name, glm::vec3 position,
                    Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<T>();
    }
};

// A trigger box "Zone" (2 m, under "Carrier" at the origin) and a solid ball "Mover" (0.5 m
// radius) at x = 5, both keeping a journal.
struct ZoneAndMover {
    // Plain pointers into the current scene, filled anew by Load for every case. After a case
    // destroys its mover, that pointer must not be used again.
    SceneObject* carrier;
    SceneObject* zone;
    SceneObject* mover;
};

// Runs each case in a freshly loaded scene: one action, one step, and so on, then compares the
// whole journal. A missing, repeated or misplaced callback therefore fails the case.
TEST_F(PhysicsTest, TriggerSequences_TellBothObjectsEachTransition) {
    using Action = std::function<void(ZoneAndMover&)>;
    // Puts the ball at the centre of the zone, which spans -1 to 1 on each axis.
    const Action touch = [](ZoneAndMover& w) { w.mover->GetTransform().SetPosition({0, 0, 0}); };
    // The ball then begins at x = 4.5, well clear of the zone's face at x = 1.
    const Action part = [](ZoneAndMover& w) { w.mover->GetTransform().SetPosition({5, 0, 0}); };
    const Action wait = [](ZoneAndMover&) {};
    // Moves only the parent. The zone's own local transform is unchanged, so physics has to notice
    // a move inherited from above.
    const Action carryOver = [](ZoneAndMover& w) {
        w.carrier->GetTransform().SetPosition({5, 0, 0});
    };
    const Action carryAway = [](ZoneAndMover& w) {
        w.carrier->GetTransform().SetPosition({-5, 0, 0});
    };
    const Action disable = [](ZoneAndMover& w) {
        w.mover->GetComponent<Collider>()->SetEnabled(false);
    };
    const Action enable = [](ZoneAndMover& w) {
        w.mover->GetComponent<Collider>()->SetEnabled(true);
    };
    // The zone stretched to 6 m along its x reaches x = 3: short of the mover until the carrier
    // takes it 2 m towards it, clear again once the carrier or the zone turns it along z.
    const Action stretch = [](ZoneAndMover& w) { w.zone->GetTransform().SetLocalScale({3, 1, 1}); };
    const Action carryNear = [](ZoneAndMover& w) {
        w.carrier->GetTransform().SetPosition({2, 0, 0});
    };
    // Before the turn the zone reaches x = 2 + 3 = 5, past the ball's near side at 4.5. After a
    // quarter turn about y its 6 m side lies along z, and it reaches only x = 2 + 1 = 3.
    const Action turnCarrier = [](ZoneAndMover& w) {
        w.carrier->GetTransform().SetEulerAngles({0, 90, 0});
    };
    const Action turnZone = [](ZoneAndMover& w) {
        w.zone->GetTransform().SetLocalEulerAngles({0, 90, 0});
    };
    // Takes a pointer to member, because the cases are written before any world exists; the parent
    // is looked up when the action runs. Passing false keeps the zone's local offset of zero, so
    // it lands on its new parent: at x = 5 under the mover, back at the origin under the carrier.
    const auto adoptZone = [](SceneObject* ZoneAndMover::*parent) {
        return [parent](ZoneAndMover& w) {
            w.zone->GetTransform().SetParent(&(w.*parent)->GetTransform(), false);
        };
    };
    // The box now spans x = 3 to 5 and meets the ball, which begins at 4.5. With the carrier at -5
    // it spans -2 to 0, and with the carrier at 5 it spans 8 to 10; both are clear of the ball.
    // Were the centre forgotten in the second move, the box would sit on the ball and the contact
    // would go on.
    const Action offsetZone = [](ZoneAndMover& w) {
        w.zone->GetComponent<Collider>()->SetCenter({4, 0, 0});
    };
    // Switches the mover off and moves it into the zone before the same step, so no step sees it
    // enabled there. Both actions are captured by copy, since the returned lambda outlives this
    // call.
    const auto whileOff = [touch](Action off) {
        return [touch, off](ZoneAndMover& w) {
            off(w);
            touch(w);
        };
    };
    // In each pair the zone is told before the mover, and the comparison depends on that order.
    const std::vector<std::string> entered = {"Zone entered Mover", "Mover entered Zone"};
    const std::vector<std::string> stayed = {"Zone stayed Mover", "Mover stayed Zone"};
    const std::vector<std::string> left = {"Zone left Mover", "Mover left Zone"};
    // Strings the expected lines of several steps together. A step in which nothing happens adds
    // nothing, so it does not show in the list.
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // One action goes before each step, so the length of the list is the number of steps run.
    struct Case {
        const char* name;
        std::vector<Action> beforeEachStep;
        std::vector<std::string> expected;
    };
    // In the first case five steps give entered, stayed, stayed, left and then nothing: a finished
    // contact is not reported again. DestroyNow ends the contact by the next step, while Destroy
    // lets the object live through one more step, hence the extra "stayed". In both cases the
    // mover is still told that it left. The cases with an object switched off expect no line until
    // it is on again.
    const Case cases[] = {
        {"enter once, stay while touching, leave on parting",
         {touch, wait, wait, part, wait},
         join({entered, stayed, stayed, left})},
        {"leave on disabling a collider, enter again on enabling it",
         {touch, disable, wait, enable},
         join({entered, left, entered})},
        {"leave on deactivating an object",
         {touch, [](ZoneAndMover& w) { w.mover->SetActive(false); }},
         join({entered, left})},
        {"leave on destroying an object",
         {touch, [](ZoneAndMover& w) { w.mover->GetScene().DestroyNow(*w.mover); }},
         join({entered, left})},
        {"leave on an object destroyed at the end of the frame",
         {touch, [](ZoneAndMover& w) { w.mover->GetScene().Destroy(*w.mover); }, wait},
         join({entered, stayed, left})},
        {"a trigger moves with its parent", {carryOver, carryAway}, join({entered, left})},
        {"a trigger made solid leaves",
         {touch, [](ZoneAndMover& w) { w.zone->GetComponent<Collider>()->SetTrigger(false); }},
         join({entered, left})},
        {"a scaled collider carried into touch, then turned away by its parent",
         {stretch, carryNear, turnCarrier},
         join({entered, left})},
        {"a scaled collider carried into touch, then turned away on its own object",
         {stretch, carryNear, turnZone},
         join({entered, left})},
        {"a reparented collider goes where its new parent is",
         {adoptZone(&ZoneAndMover::mover), adoptZone(&ZoneAndMover::carrier)},
         join({entered, left})},
        {"a centre offset places the collider, which then moves with its parent",
         {offsetZone, carryAway},
         join({entered, left})},
        {"a collider only moved after its centre changed keeps the new centre",
         {offsetZone, carryOver},
         join({entered, left})},
        {"an object moved while inactive is found where it is once active again",
         {whileOff([](ZoneAndMover& w) { w.mover->SetActive(false); }),
          [](ZoneAndMover& w) { w.mover->SetActive(true); }},
         join({entered})},
        {"a collider moved while disabled is found where it is once enabled again",
         {whileOff(disable), enable},
         join({entered})},
        {"two solid colliders never touch",
         {[](ZoneAndMover& w) { w.zone->GetComponent<Collider>()->SetTrigger(false); }, touch,
          wait},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with null pointers for each case, so nothing carries over from the scene before.
        ZoneAndMover world{};
        Load([&](Scene& scene) {
            world.carrier = &scene.CreateObject("Carrier");
            auto& zone =
                Place<BoxCollider>(scene, "Zone", {0, 0, 0}, &world.carrier->GetTransform());
            zone.SetSize({2, 2, 2});
            zone.SetTrigger(true);
            world.zone = &zone.GetObject();
            world.mover = &Place<SphereCollider>(scene, "Mover", {5, 0, 0}).GetObject();
            world.zone->AddComponent<ContactJournal>(journal);
            world.mover->AddComponent<ContactJournal>(journal);
        });
        // All cases share one journal, so earlier lines must go before the first action.
        journal.clear();
        for (const Action& action : c.beforeEachStep) {
            action(world);
            Step();
        }
        // Compares the order as well as the content; an empty list demands that nothing at all was
        // written.
        EXPECT_THAT(journal, ElementsAreArray(c.expected));
    }
}

// Hears only one trigger callback, through a class between it and Component.
class LeavingJournal : public Component {
public:
    explicit LeavingJournal(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    // The only callback overridden here. Entries and stays go to the base class and leave no line.
    void TriggerLeft(Collider& other) override {
        _journal.push_back(GetObject().Name() + " left " + other.GetObject().Name());
    }

private:
    std::vector<std::string>& _journal;
};

// Overrides nothing itself, so the callback it hears is declared in its base class and not in the
// type given to AddComponent.
class InheritedLeavingJournal final : public LeavingJournal {
public:
    using LeavingJournal::LeavingJournal;
};

// Listeners must be recognised whichever callbacks they override, and also when the override is
// inherited.
TEST_F(PhysicsTest, TriggerCallbacks_ReachOverridesOfOneCallbackAndInheritedOnes) {
    SceneObject* mover = nullptr;
    Load([&](Scene& scene) {
        auto& zone = Place<BoxCollider>(scene, "Zone", {0, 0, 0});
        zone.SetTrigger(true);
        zone.GetObject().AddComponent<LeavingJournal>(journal);
        mover = &Place<SphereCollider>(scene, "Mover", {0, 0, 0}).GetObject();
    });
    // The contact begins here without a line, as neither object has a component that notes
    // entries.
    Step();
    mover->AddComponent<InheritedLeavingJournal>(journal);  // added to an object that heard none
    // Parts the two, so the listener added during the contact still hears its end.
    mover->GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("Zone left Mover", "Mover left Zone"));
}

// Queries work on the poses the physics world last took over, so moving a parent between steps
// needs SyncTransforms before it shows in the results.
TEST_F(PhysicsTest, Queries_SeeCollidersMovedByTheirParentsAfterSyncTransforms) {
    SceneObject* carrier = nullptr;
    Load([&](Scene& scene) {
        carrier = &scene.CreateObject("Carrier");
        Place<BoxCollider>(scene, "Box", {0, 0, 0}, &carrier->GetTransform());
    });
    // Places the box at the origin first, so that the later move has a stale pose to replace.
    Step();
    carrier->GetTransform().SetPosition({10, 0, 0});
    PhysicsWorld& physics = ActiveScene().Physics();
    EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 0.1f).size(), 0u);  // not synced yet
    physics.SyncTransforms();
    EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);
    // The old place must be empty too; otherwise the box would be found twice.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f).size(), 0u);
    carrier->GetTransform().SetEulerAngles({0, 0, 90});
    carrier->GetTransform().SetLocalScale({1, 4, 1});  // the box's y, now along x, is 4 m long
    physics.SyncTransforms();
    const auto hit = physics.Raycast(Ray({0, 0, 0}, {1, 0, 0}), 100.0f);
    ASSERT_TRUE(hit.has_value());
    // The box is centred at x = 10 and 4 m long along x, so its near face is at 10 - 2 = 8.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
}

TEST_F(PhysicsTest, LayersThatDoNotCollide_NeverTouch) {
    SceneObject* mover = nullptr;
    Load([&](Scene& scene) {
        // Set before either object exists, so the overlapping pair is barred from the first step
        // on.
        scene.Physics().SetLayersCollide(8, 9, false);
        auto& zone = Place<BoxCollider>(scene, "Zone", {0, 0, 0});
        zone.SetTrigger(true);
        zone.GetObject().SetLayer(8);
        zone.GetObject().AddComponent<ContactJournal>(journal);
        mover = &Place<SphereCollider>(scene, "Mover", {0, 0, 0}).GetObject();
        mover->SetLayer(9);
    });
    Step(3);
    EXPECT_THAT(journal, IsEmpty());

    // Nothing moves here: the change of layer alone has to start the contact, since 8 and 10 still
    // collide. Only the zone keeps a journal, so one line appears.
    mover->SetLayer(10);
    Step();
    EXPECT_THAT(journal, ElementsAre("Zone entered Mover"));
    // Forbidding the pair in the middle of a contact ends it with a regular "left" at the next
    // step.
    ActiveScene().Physics().SetLayersCollide(8, 10, false);
    Step();
    EXPECT_THAT(journal, ElementsAre("Zone entered Mover", "Zone left Mover"));
}

// The ball on the body and the sensor on its child overlap fully but belong to one rigid body, so
// they must not report each other. The stranger, 0.5 m away and outside the body, shows that the
// sensor does report others.
TEST_F(PhysicsTest, CollidersOfOneBody_NeverTouchEachOther) {
    Load([&](Scene& scene) {
        auto& body = Place<RigidBody>(scene, "Body", {0, 0, 0});
        // A kinematic body is not pulled down by gravity, so the distances stay as placed.
        body.SetKinematic(true);
        body.GetObject().AddComponent<SphereCollider>();
        auto& sensor = Place<SphereCollider>(scene, "Sensor", {0, 0, 0}, &body.GetTransform());
        sensor.SetTrigger(true);
        sensor.GetObject().AddComponent<ContactJournal>(journal);
        Place<SphereCollider>(scene, "Stranger", {0.5f, 0, 0});
    });
    Step();
    EXPECT_THAT(journal, ElementsAre("Sensor entered Stranger"));
}

// Walkers that move a little each step stay inside their fattened bounds for many steps, and
// a jumper lands far from its bounds: contacts still begin and end on the very steps the shapes
// meet and part, and go on every step between.
TEST_F(PhysicsTest, WalkersAndAJumper_EnterAndLeaveOnTheStepsTheyMeetAndPart) {
    SceneObject* north = nullptr;
    SceneObject* south = nullptr;
    SceneObject* jumper = nullptr;
    Load([&](Scene& scene) {
        auto& zone = Place<BoxCollider>(scene, "Zone", {0, 0, 0});
        zone.SetTrigger(true);
        zone.GetObject().AddComponent<ContactJournal>(journal);
        north = &Place<SphereCollider>(scene, "North", {-2.02f, 0, 0}).GetObject();
        south = &Place<SphereCollider>(scene, "South", {-2.02f, 0, 0.3f}).GetObject();
        jumper = &Place<SphereCollider>(scene, "Jumper", {-3, 0, 0}).GetObject();
    });
    // The ball of 0.5 m touches the 1 m box while its centre is within 1 m of the box's.
    std::vector<std::string> changes;
    int stays = 0;
    for (int step = 0; step <= 35; ++step) {
        journal.clear();
        const auto at = static_cast<float>(step);
        // The start at -2.02 keeps the centres 2 cm or more off the 1 m limit, so rounding cannot
        // shift a step. North is at -1.02 on step 10 and -0.92 on step 11, where it enters; it is
        // at 0.98 on step 30 and 1.08 on step 31, where it leaves. South moves twice as fast and
        // enters on 6 (-0.82) and leaves on 16 (1.18).
        north->GetTransform().SetPosition({-2.02f + 0.1f * at, 0, 0});
        south->GetTransform().SetPosition({-2.02f + 0.2f * at, 0, 0.3f});
        // Jumps from x = -3 to 3, across the zone. It touches at neither end, so no contact may be
        // reported.
        if (step == 8) jumper->GetTransform().SetPosition({3, 0, 0});
        if (step == 20) jumper->GetTransform().SetPosition({0, 0, 0});
        // Switches the collider off on step 24 and on again on step 26, in place, which gives a
        // second entry without a move.
        if (step == 24 || step == 26) jumper->GetComponent<Collider>()->SetEnabled(step == 26);
        Step();
        for (const std::string& line : journal) {
            // Stays are only counted, as listing them would bury the changes.
            if (line.find("stayed") != std::string::npos) {
                ++stays;
            } else {
                changes.push_back(std::to_string(step) + " " + line);
            }
        }
    }
    EXPECT_THAT(changes,
                ElementsAre("6 Zone entered South", "11 Zone entered North", "16 Zone left South",
                            "20 Zone entered Jumper", "24 Zone left Jumper",
                            "26 Zone entered Jumper", "31 Zone left North"));
    // A contact stays on the steps strictly between entry and leaving: 9 for South, 19 for North
    // and 3 for the jumper's first. Its second contact is still going on at step 35, so steps 27
    // to 35 all count, another 9, which makes 40.
    EXPECT_EQ(stays, (16 - 6 - 1) + (31 - 11 - 1) + (24 - 20 - 1) + (35 - 26));
}

// No pair search visits solid colliders with no trigger about, so only queries bring their tree
// up to date: they must find a runner where it is at every step, and never where it was.
TEST_F(PhysicsTest, RunnerWithNoTriggerAbout_IsFoundByQueriesWhereItIs) {
    SceneObject* runner = nullptr;
    Load([&](Scene& scene) {
        runner = &Place<SphereCollider>(scene, "Runner", {0, 0, 0}).GetObject();
    });
    PhysicsWorld& physics = ActiveScene().Physics();
    for (int step = 1; step <= 24; ++step) {
        SCOPED_TRACE(step);
        const float x = 0.7f * static_cast<float>(step);
        runner->GetTransform().SetPosition({x, 0, 0});
        Step();
        // Querying only on every third step lets several moves pile up before the tree is asked
        // again.
        if (step % 3 != 0) continue;
        EXPECT_EQ(physics.OverlapSphere({x, 0, 0}, 0.1f).size(), 1u);
        // This sphere reaches x - 0.6, just short of the ball's side at x - 0.5. One step earlier
        // the ball's centre was at x - 0.7, so a pose left over from then would be found here.
        EXPECT_EQ(physics.OverlapSphere({x - 1.0f, 0, 0}, 0.4f).size(), 0u);
        const auto hit = physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100.0f);
        ASSERT_TRUE(hit.has_value());
        // The ray starts at -10 and meets the near side of the ball at x - 0.5.
        EXPECT_NEAR(hit->distance, 10.0f + x - 0.5f, 1e-3f);
    }
}

// Two triggers of one layer pass each other: both are placed again in the same steps, and the
// contact is found once, entered and left once.
TEST_F(PhysicsTest, TriggersOfOneLayerPassingEachOther_TouchOnceFromEnterToLeave) {
    SceneObject* west = nullptr;
    SceneObject* east = nullptr;
    Load([&](Scene& scene) {
        // Pairs each name with the address of the pointer to fill, so both balls get the same
        // setup.
        for (auto [name, object] : {std::pair{"West", &west}, std::pair{"East", &east}}) {
            auto& ball = Place<SphereCollider>(scene, name, {0, 0, 0});
            ball.SetTrigger(true);
            *object = &ball.GetObject();
        }
        // Only one side keeps a journal, so a contact found once gives one line, and one found
        // from both sides would show up as two.
        west->AddComponent<ContactJournal>(journal);
    });
    std::vector<std::string> changes;
    for (int step = 0; step <= 30; ++step) {
        journal.clear();
        // The centres are 2 * |offset| apart. The offset is -0.63 on step 12 and -0.43 on step 13,
        // where they enter; it is 0.37 on step 17 and 0.57 on step 18, where they leave. The odd
        // 0.03 keeps every step away from the limit of 0.5.
        const float offset = -3.03f + 0.2f * static_cast<float>(step);
        west->GetTransform().SetPosition({offset, 0, 0});
        east->GetTransform().SetPosition({-offset, 0, 0});
        Step();
        for (const std::string& line : journal) {
            if (line.find("stayed") == std::string::npos) {
                changes.push_back(std::to_string(step) + " " + line);
            }
        }
    }
    // The balls of 0.5 m touch while their centres are within 1 m: |offset| <= 0.5.
    EXPECT_THAT(changes, ElementsAre("13 West entered East", "18 West left East"));
}

// A row of triggers laid out in order makes the broadphase build its tree again as it grows and
// as the row's end moves on: contacts and queries stay right throughout.
TEST_F(PhysicsTest, BallRollingAlongAGrowingRowOfTriggers_TouchesWhatItMeets) {
    constexpr int Row = 300;
    SceneObject* ball = nullptr;
    std::vector<SceneObject*> boxes;
    Load([&](Scene& scene) {
        ball = &Place<SphereCollider>(scene, "Ball", {0.01f, 0, 0}).GetObject();
        ball->AddComponent<ContactJournal>(journal);
        for (int i = 0; i < Row; ++i) {
            auto& box = Place<BoxCollider>(scene, "Box", {static_cast<float>(i), 0, 0});
            box.SetSize(glm::vec3(0.2f));
            box.SetTrigger(true);
            boxes.push_back(&box.GetObject());
        }
    });
    PhysicsWorld& physics = ActiveScene().Physics();
    // A running balance of entries less departures. It carries over from step to step, while the
    // journal is cleared before each one.
    int touching = 0;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        const float x = 0.01f + 0.3f * static_cast<float>(step);
        ball->GetTransform().SetPosition({x, 0, 0});
        // Every step, the row's first box moves on to its end.
        boxes[static_cast<size_t>(step)]->GetTransform().SetPosition(
            {static_cast<float>(Row + step), 0, 0});
        journal.clear();
        Step();
        for (const std::string& line : journal) {
            if (line.find("entered") != std::string::npos) ++touching;
            if (line.find("left") != std::string::npos) --touching;
        }
        // The ball of 0.5 m meets a box of 0.2 m while their centres are within 0.6 m.
        int expected = 0;
        // Counted afresh from the transforms, independently of what the physics world reports.
        for (const SceneObject* box : boxes) {
            expected += std::abs(box->GetTransform().Position().x - x) <= 0.6f;
        }
        EXPECT_EQ(touching, expected);
        // The query has the ball's own centre and radius, so it also finds the ball itself, hence
        // the one more.
        EXPECT_EQ(physics.OverlapSphere({x, 0, 0}, 0.5f).size(), static_cast<size_t>(expected) + 1);
    }
}

TEST_F(PhysicsTest, MovingFromOneTriggerIntoAnotherInOneStep_LeavesBeforeEntering) {
    SceneObject* mover = nullptr;
    Load([&](Scene& scene) {
        // The zones span -6 to -4 and 4 to 6, so the mover is never in both.
        for (const auto& [name, x] : {std::pair{"West", -5.0f}, std::pair{"East", 5.0f}}) {
            auto& zone = Place<BoxCollider>(scene, name, {x, 0, 0});
            zone.SetSize({2, 2, 2});
            zone.SetTrigger(true);
            zone.GetObject().AddComponent<ContactJournal>(journal);
        }
        mover = &Place<SphereCollider>(scene, "Mover", {-5, 0, 0}).GetObject();
    });
    // Begins the contact with West; its line is cleared in the loop before the first crossing.
    Step();
    // Crosses in both directions, so the order "left before entered" cannot merely follow from the
    // order in which the zones were created.
    for (const auto& [to, from, x] :
         {std::tuple{"East", "West", 5.0f}, std::tuple{"West", "East", -5.0f}}) {
        SCOPED_TRACE(to);
        journal.clear();
        mover->GetTransform().SetPosition({x, 0, 0});
        Step();
        EXPECT_THAT(journal, ElementsAre(std::string(from) + " left Mover",
                                         std::string(to) + " entered Mover"));
    }
}

// DestroyNow runs inside a callback, while contacts are still being delivered. The destroyed
// object must hear nothing more, yet the zone is still told that it left.
TEST_F(PhysicsTest, ObjectDestroyedByAHandler_IsToldNothingMore) {
    Load([&](Scene& scene) {
        auto& zone = Place<BoxCollider>(scene, "Zone", {0, 0, 0});
        zone.SetTrigger(true);
        auto& journalOfZone = zone.GetObject().AddComponent<ContactJournal>(journal);
        // Called during the steps, after Load has returned, so it captures the scene and no local
        // of the loading lambda.
        journalOfZone.onEntered = [&scene](Collider& other) {
            scene.DestroyNow(other.GetObject());
        };
        Place<SphereCollider>(scene, "Mover", {0, 0, 0})
            .GetObject()
            .AddComponent<ContactJournal>(journal);
        // Overlaps the zone as well, so there is another contact to deliver after the first object
        // is gone. The zone's handler destroys it in turn.
        Place<SphereCollider>(scene, "Other", {0, 0.5f, 0});
    });
    Step(2);
    // The mover was never told it entered, so it is not told it left; the zone goes on with
    // the object created after it.
    EXPECT_THAT(journal, ElementsAre("Zone entered Mover", "Zone left Mover", "Zone entered Other",
                                     "Zone left Other"));
}

TEST_F(PhysicsTest, ThrowingTriggerHandler_IsLoggedAndTheOthersAreStillTold) {
    // Must exist before the steps run in order to catch the error they log.
    LogCapture log;
    Load([&](Scene& scene) {
        auto& zone = Place<BoxCollider>(scene, "Zone", {0, 0, 0});
        zone.SetTrigger(true);
        // Added ahead of the journal on the same object, so the journal's lines show that the
        // exception did not cut off the zone's other component.
        zone.GetObject().AddComponent<ThrowingHandler>();
        zone.GetObject().AddComponent<ContactJournal>(journal);
        Place<SphereCollider>(scene, "Mover", {0, 0, 0})
            .GetObject()
            .AddComponent<ContactJournal>(journal);
    });
    // The second step shows that the contact goes on as usual after a handler has thrown: both
    // sides hear "stayed".
    Step(2);
    EXPECT_TRUE(log.HasError("handler broke"));
    EXPECT_THAT(journal, ElementsAre("Zone entered Mover", "Mover entered Zone",
                                     "Zone stayed Mover", "Mover stayed Zone"));
}

TEST_F(PhysicsTest, Raycast_FindsTheNearestColliderInTheMask) {
    // Layer names are set through static calls and are not tied to a scene, so each test here
    // takes indices and names of its own.
    Layers::Define(20, "RayNear");
    Layers::Define(21, "RayMiddle");
    Load([&](Scene& scene) {
        // Created far to near, so that the order of joining is not the order along the ray.
        Place<BoxCollider>(scene, "Far", {0, 0, 15}).GetObject().SetLayer(20);
        Place<BoxCollider>(scene, "Middle", {0, 0, 10}).GetObject().SetLayer(21);
        auto& near = Place<BoxCollider>(scene, "Near", {0, 0, 5});
        near.SetTrigger(true);
        near.GetObject().SetLayer(20);
    });
    // The 1 m boxes are centred at 5, 10 and 15, so the ray meets their near faces at 4.5, 9.5 and
    // 14.5. A limit of 4.4 stops just before the first of them, and an infinite limit must work
    // too.
    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"every layer", LayerMask::All(), QueryTriggers::Collide, 100, "Near", 4.5f},
        {"without triggers", LayerMask::All(), QueryTriggers::Ignore, 100, "Middle", 9.5f},
        {"one layer", Layers::Mask({"RayNear"}), QueryTriggers::Collide, 100, "Near", 4.5f},
        {"one layer without triggers", Layers::Mask({"RayNear"}), QueryTriggers::Ignore, 100, "Far",
         14.5f},
        {"the middle layer", Layers::Mask({"RayMiddle"}), QueryTriggers::Collide, 100, "Middle",
         9.5f},
        {"an empty layer", LayerMask::Of(22), QueryTriggers::Collide, 100, nullptr, 0},
        {"too short", LayerMask::All(), QueryTriggers::Collide, 4.4f, nullptr, 0},
        {"endless", LayerMask::All(), QueryTriggers::Collide, INFINITY, "Near", 4.5f},
    };
    // The direction is 2 long on purpose: distances must still come out in metres. Measured in
    // multiples of the direction, the nearest hit would be at 2.25 and not 4.5.
    const Ray ray({0, 0, 0}, {0, 0, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = ActiveScene().Physics().Raycast(ray, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        // A miss that was expected leaves nothing more to compare.
        if (!hit) continue;
        EXPECT_EQ(hit->collider->GetObject().Name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the z of the hit point equals the
        // distance. The normal points back towards the start.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

// The origin lies inside the 3 m ball, which must give no hit at distance zero or on its far side.
// The next ball, centred at 10, is met at 10 - 0.5 = 9.5.
TEST_F(PhysicsTest, Raycast_StartingInsideAColliderHitsTheNextOne) {
    Load([&](Scene& scene) {
        Place<SphereCollider>(scene, "Around", {0, 0, 0}).SetRadius(3);
        Place<SphereCollider>(scene, "Ahead", {0, 0, 10});
    });
    const auto hit = ActiveScene().Physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Ahead");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-2f);
}

// The sphere of 2 m meets a ball or box of 0.5 m half size while the centres are within 2.5 m
// along an axis, so 2.49 is found and 2.51 is not.
TEST_F(PhysicsTest, OverlapSphere_FindsExactlyTheCollidersItMeets) {
    Load([&](Scene& scene) {
        Place<SphereCollider>(scene, "InsideBall", {2.49f, 0, 0});
        Place<SphereCollider>(scene, "OutsideBall", {-2.51f, 0, 0});
        Place<BoxCollider>(scene, "InsideBox", {0, -2.49f, 0});
        Place<BoxCollider>(scene, "OutsideBox", {0, 2.51f, 0});
        // Its bounds meet the sphere's, its shape does not (2.19 m away).
        Place<SphereCollider>(scene, "DiagonalBall", {1.9f, 0, 1.9f});
        Place<CapsuleCollider>(scene, "InsideCapsule", {0, 0, 2.49f});
        // Laid along Z, its end comes to 1.99 m; standing, it would stay 2.49 m away.
        auto& lying = Place<CapsuleCollider>(scene, "LyingCapsule", {0, 0, -2.99f});
        lying.GetTransform().SetEulerAngles({90, 0, 0});
        // Scale and centre count: a 1 m ball at 2.9 m, and a box moved from 5 m to 2.49 m.
        Place<SphereCollider>(scene, "ScaledBall", {2.9f, 0, 0})
            .GetTransform()
            .SetLocalScale(glm::vec3(2.0f));
        Place<BoxCollider>(scene, "OffsetBox", {0, 5, 0}).SetCenter({0, -2.51f, 0});
    });
    std::vector<std::string> found;
    for (Collider* collider : ActiveScene().Physics().OverlapSphere({0, 0, 0}, 2)) {
        found.push_back(collider->GetObject().Name());
    }
    // The order is checked too: the colliders are expected in the order they were created.
    EXPECT_THAT(found, ElementsAre("InsideBall", "InsideBox", "InsideCapsule", "LyingCapsule",
                                   "ScaledBall", "OffsetBox"));
}

// A scale that is not finite leaves the collider where it was, or, never placed, unscaled at the
// origin; the colliders beside it are still found.
TEST_F(PhysicsTest, ColliderScaledByWhatIsNotFinite_HidesNoOtherCollider) {
    SceneObject* broken = nullptr;
    SceneObject* late = nullptr;
    Load([&](Scene& scene) {
        for (float x : {1.0f, 3.0f, 5.0f}) Place<BoxCollider>(scene, "Box", {x, 0, 0});
        broken = &Place<SphereCollider>(scene, "Broken", {0, 0, 8}).GetObject();
        late = &Place<BoxCollider>(scene, "Late", {0, 0, -8}).GetObject();
        // Set while the scene is still loading, so this box never has a usable pose. The other
        // one, "Broken", is first loaded with a finite scale and so has a pose to keep.
        late->GetTransform().SetLocalScale({std::nanf(""), 1, 1});
    });
    PhysicsWorld& physics = ActiveScene().Physics();
    broken->GetTransform().SetLocalScale({1, std::numeric_limits<float>::infinity(), 1});
    Step();
    // The boxes are 2 m apart and 1 m wide, so each small query can meet only its own box.
    for (float x : {1.0f, 3.0f, 5.0f}) EXPECT_EQ(physics.OverlapSphere({x, 0, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 8}, 0.1f).size(), 1u);
    // Finds "Late", which rests at the origin. The nearest of the other boxes begins at x = 0.5,
    // out of reach of this query.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
}

// Colliders of one size share their shape: a change of size or scale of one leaves the others
// as they are.
TEST_F(PhysicsTest, CollidersOfOneSize_KeepTheirSizeWhenOneOfThemChanges) {
    std::vector<BoxCollider*> boxes;
    Load([&](Scene& scene) {
        for (float x : {0.0f, 10.0f, 30.0f}) {
            boxes.push_back(&Place<BoxCollider>(scene, "Box", {x, 0, 0}));
        }
    });
    PhysicsWorld& physics = ActiveScene().Physics();
    const auto reaches = [&](float x) { return physics.OverlapSphere({x, 0, 0}, 0.1f).size(); };
    // Changes one box by its size, and below another by its scale, since both lead to a different
    // shape. The first then spans 8 to 12 and the second 27 to 33, while the box at 0 still ends
    // at 0.5.
    boxes[1]->SetSize(glm::vec3(4.0f));
    Step();
    boxes[2]->GetTransform().SetLocalScale(glm::vec3(6.0f));
    Step();
    EXPECT_EQ(reaches(0.6f), 0u);
    EXPECT_EQ(reaches(11.9f), 1u);
    EXPECT_EQ(reaches(32.9f), 1u);
    // Goes back to the common size, so both boxes must shrink again and the untouched one must
    // stay as it was.
    boxes[1]->SetSize(glm::vec3(1.0f));
    boxes[2]->GetTransform().SetLocalScale(glm::vec3(1.0f));
    Step();
    EXPECT_EQ(reaches(11.9f), 0u);
    EXPECT_EQ(reaches(30.4f), 1u);
    EXPECT_EQ(reaches(30.6f), 0u);
    EXPECT_EQ(reaches(0.4f), 1u);
}

// Three balls share one place, so only the layer and the trigger flag can tell them apart.
// "Trigger" stays on the default layer, which is why the second query must also ignore triggers to
// find "Default" alone.
TEST_F(PhysicsTest, OverlapSphere_KeepsToTheMask) {
    Layers::Define(23, "OverlapOther");
    Load([&](Scene& scene) {
        Place<SphereCollider>(scene, "Default", {0, 0, 0});
        Place<SphereCollider>(scene, "Other", {0, 0, 0}).GetObject().SetLayer(23);
        Place<SphereCollider>(scene, "Trigger", {0, 0, 0}).SetTrigger(true);
    });
    PhysicsWorld& physics = ActiveScene().Physics();
    const auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> result;
        for (const Collider* collider : colliders) result.push_back(collider->GetObject().Name());
        return result;
    };
    EXPECT_THAT(names(physics.OverlapSphere({0, 0, 0}, 1, Layers::Mask({"OverlapOther"}))),
                ElementsAre("Other"));
    EXPECT_THAT(names(physics.OverlapSphere({0, 0, 0}, 1, Layers::Mask({"Default"}),
                                            QueryTriggers::Ignore)),
                ElementsAre("Default"));
}

TEST_F(PhysicsTest, KinematicBody_FallsOnceMadeDynamic) {
    RigidBody* body = nullptr;
    Load([&](Scene& scene) {
        body = &Place<RigidBody>(scene, "Body", {0, 10, 0});
        body->SetKinematic(true);
    });
    Step(10);
    // Compared exactly: a kinematic body must not move at all, not even by a rounding error.
    EXPECT_EQ(body->GetTransform().Position().y, 10.0f);

    body->SetKinematic(false);
    Step(10);
    // Each step adds gravity to the velocity, then moves by it.
    const float dt = 0.02f;
    EXPECT_NEAR(body->Velocity().y, -PhysicsWorld::Gravity * 10 * dt, 1e-4f);
    // After step n the speed is n * g * dt, so ten steps fall by g * dt * dt * (1 + 2 + ... + 10),
    // which is the 55.
    EXPECT_NEAR(body->GetTransform().Position().y, 10 - PhysicsWorld::Gravity * dt * dt * 55,
                1e-4f);
}

TEST_F(PhysicsTest, DynamicBodiesUnderEachOther_KeepTheirOffsets) {
    RigidBody* child = nullptr;
    Load([&](Scene& scene) {
        // The child's body joins first, so the world must not simply move bodies in order.
        child = &Place<RigidBody>(scene, "Child", {0, 12, 0});
        auto& parent = Place<RigidBody>(scene, "Parent", {0, 10, 0});
        // Keeps the child where it is in the world, at y = 12, although its parent is at 10; the
        // last check relies on it.
        child->GetTransform().SetParent(&parent.GetTransform());
        for (RigidBody* body : {child, &parent}) {
            body->SetUseGravity(false);
            body->SetVelocity({1, 0, 0});
        }
    });
    Step(5);
    // Five steps of 0.02 s at 1 m/s make 0.1 m. Were the parent's move added to the child's own,
    // it would be 0.2 m.
    EXPECT_NEAR(child->GetTransform().Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().Position().y, 12.0f, 1e-5f);
}

TEST(PlaneTest, Raycast_MeetsThePlaneOnlyAhead) {
    // The normal comes first and the point second, so this is the plane y = 1. The normal has
    // length 2, and the distances expected below hold only if it is brought to unit length.
    const Plane ground = Plane::Through({0, 2, 0}, {0, 1, 0});
    struct Case {
        const char* name;
        Ray ray;
        bool meets;
        float enter;
    };
    // The slanting ray drops 10 m at 45 degrees, so it travels 10 * sqrt(2), about 14.14 m,
    // measured along a unit direction. A plane behind the start gives a negative distance, 1 - 5 =
    // -4, together with false, and a parallel ray gives 0.
    const Case cases[] = {
        {"slanting down", Ray({0, 11, -10}, {0, -1, 1}), true, 10 * std::sqrt(2.0f)},
        {"up from below", Ray({3, -1, 0}, {0, 1, 0}), true, 2},
        {"pointing away", Ray({0, 5, 0}, {0, 1, 0}), false, -4},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no case expects, so the test notices when Raycast does not write it,
        // even where it returns false.
        float enter = -1;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.meets);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        if (c.meets) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1.0f, 1e-4f);
        }
    }
}

TEST(LayersTest, NamesMapToIndicesAndUnknownNamesAreReported) {
    Layers::Define(30, "LayersTestA");
    Layers::Define(31, "LayersTestB");
    EXPECT_EQ(Layers::IndexOf("LayersTestA"), 30);
    // Known without any Define in this file.
    EXPECT_EQ(Layers::IndexOf("Default"), 0);
    EXPECT_EQ(Layers::IndexOf("NoSuchLayer"), std::nullopt);
    // Bits 30 and 31 together: 0x40000000 + 0x80000000.
    EXPECT_EQ(Layers::Mask({"LayersTestA", "LayersTestB"}).Bits(), 0xC0000000u);
    // One unknown name spoils the whole mask, even next to a known one, so a misspelt layer is not
    // silently dropped.
    EXPECT_THROW(Layers::Mask({"LayersTestA", "NoSuchLayer"}), std::invalid_argument);
    // The name already belongs to index 30 and cannot be given to another.
    EXPECT_THROW(Layers::Define(29, "LayersTestA"), std::invalid_argument);
    // A mask has 32 bits, so 31 is the last index.
    EXPECT_THROW(Layers::Define(32, "LayersTestC"), std::out_of_range);
    Layers::Define(30, "LayersTestA");  // content loaded again names it again
}

}  // namespace
}  // namespace engine::testing
