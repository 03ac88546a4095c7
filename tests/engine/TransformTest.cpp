/*
 * Exercises scene transforms: composing local values into world ones, converting Euler angles,
 * reparenting, ordering siblings, and keeping cached world values and their change counters right.
 * The early tests compare hand-worked poses through a small tolerance. The later ones treat
 * FreshWorldMatrix as the reference and demand exact equality after each change. Tests of the
 * counters follow one rhythm: read a node, note its counter, make a change, then check the counter
 * and the values. What was read before a change is part of what is tested, so adding, dropping or
 * reordering reads changes what a test covers.
 */
#include "SceneFixture.h"

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

// Compares component by component, each difference having to stay below 1e-4, which absorbs the
// rounding of sines and cosines. A NaN component fails, because every comparison with NaN is
// false.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::epsilonEqual(arg, expected, 1e-4f));
}

// Loads a scene before each test and offers a short way to add objects to it. The tests use scene
// without checking it, as SetUp has filled it by then.
class TransformTest : public SceneFixture {
protected:
    void SetUp() override { scene = &Load(); }
    // Returns the transform of a new object, leaving parent null for one at the top level. Tests
    // keep the returned references while creating more objects, so a transform has to stay at its
    // address as the scene grows.
    Transform& New(const char* name, Transform* parent = nullptr) {
        return scene->CreateObject(name, parent).GetTransform();
    }
    Scene* scene = nullptr;
};

TEST_F(TransformTest, WorldAndLocal_ComposeThroughTheParent) {
    Transform& parent = New("P");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // The child's offset (0,0,1) is first scaled to (0,0,2), then turned 90 degrees about Y to
    // (2,0,0), then moved by the parent's position to (12,0,0). Any other order gives a different
    // point.
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = New("C", &parent);
    child.SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child.Position(), Near(glm::vec3(12, 0, 0)));
    EXPECT_THAT(child.Forward(), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(child.Right(), Near(glm::vec3(0, 0, -1)));
    // Takes the child's own world position back into its local space, where it must be the origin.
    // This undoes translation, turn and scale together.
    EXPECT_THAT(child.InverseTransformPoint(child.Position()), Near(glm::vec3(0)));

    parent.SetPosition({0, 0, 0});
    EXPECT_THAT(child.Position(), Near(glm::vec3(2, 0, 0)));  // children follow a moved parent
    // A world position is stored as a local one by undoing the parent: the turn about Y leaves
    // (0,4,0) as it is, and the scale of 2 halves it to (0,2,0).
    child.SetPosition({0, 4, 0});
    EXPECT_THAT(child.LocalPosition(), Near(glm::vec3(0, 2, 0)));
}

TEST_F(TransformTest, EulerAngles_RoundTripAndAreNormalised) {
    // Covers no turn, a general one, a negative angle, a yaw beyond 180 degrees, a yaw just under
    // a full circle and a steep pitch.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-10, 200, 5}, {0, 359, 0}, {80, 10, 350}};
    for (const glm::vec3& degrees : cases) {
        Transform& t = New("E");
        t.SetEulerAngles(degrees);
        const glm::vec3 back = t.EulerAngles();
        // Yaw must come back in the half-open range from 0 to 360, so a full circle is reported as
        // 0.
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
        // Compares the effect on a vector instead of the angles, because different triples can
        // describe one rotation: -10 degrees may return as 350. The vector lies on no axis, so a
        // turn about any single axis would move it.
        EXPECT_THAT(Transform::EulerToQuaternion(back) * glm::vec3(1, 2, 3),
                    Near(Transform::EulerToQuaternion(degrees) * glm::vec3(1, 2, 3)));
    }
}

TEST_F(TransformTest, SetParent_KeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = New("P");
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& kept = New("Kept");
    kept.SetPosition({1, 2, 3});
    // With true the world pose is kept and the local one is recomputed against the new parent.
    kept.SetParent(&parent, true);
    EXPECT_THAT(kept.Position(), Near(glm::vec3(1, 2, 3)));

    Transform& moved = New("Moved");
    moved.SetPosition({1, 0, 0});
    // With false the local values are kept, so the world pose jumps: (1,0,0) turned 90 degrees
    // about Y is (0,0,-1), and adding the parent's (5,0,0) gives (5,0,-1).
    moved.SetParent(&parent, false);
    EXPECT_THAT(moved.LocalPosition(), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(moved.Position(), Near(glm::vec3(5, 0, -1)));

    // kept is already a child of parent, so this would close a loop in the hierarchy and must be
    // refused.
    EXPECT_THROW(parent.SetParent(&kept), std::invalid_argument);
    // Leaving out the second argument keeps the world pose. A detached transform joins the scene's
    // roots at the end, hence the last index below.
    moved.SetParent(nullptr);
    EXPECT_THAT(moved.Position(), Near(glm::vec3(5, 0, -1)));
    EXPECT_EQ(moved.SiblingIndex(), static_cast<int>(scene->Roots().size()) - 1);
}

TEST_F(TransformTest, Children_KeepTheirOrderAndAreFoundByNameIndexOrPath) {
    Transform& root = New("Root");
    Transform& a = New("A", &root);
    Transform& b = New("B", &root);
    Transform& deep = New("Deep", &b);
    EXPECT_EQ(&root.GetChild(1), &b);
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    // Find looks only at direct children for each part of a path, so a grandchild is not found by
    // its bare name, nor through the wrong parent.
    EXPECT_EQ(root.Find("Deep"), nullptr);
    EXPECT_EQ(root.Find("A/Deep"), nullptr);
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // An index below the range is clamped to 0 instead of being refused, unlike GetChild, which
    // throws when the index equals the child count.
    a.SetSiblingIndex(-5);
    EXPECT_EQ(a.SiblingIndex(), 0);
    EXPECT_THROW(root.GetChild(2), std::out_of_range);
}

// The moved or detached child taken out from the middle, wherever the others are.
TEST_F(TransformTest, SiblingMovesAndDetaches_FromTheMiddleKeepTheOthersInOrder) {
    Transform& root = New("Root");
    for (const char* name : {"A", "B", "C", "D", "E"}) New(name, &root);
    // Joins the child names into one string, so a single comparison checks both the order and that
    // nobody was lost or duplicated.
    const auto order = [&] {
        std::string names;
        for (const Transform* child : root.Children()) names += child->Object().Name();
        return names;
    };
    root.GetChild(2).SetSiblingIndex(1);
    EXPECT_EQ(order(), "ACBDE");
    // The index is the position in the finished order, not a slot counted before removal: C leaves
    // index 1 of ACBDE and ends at index 3 of ABDCE.
    root.GetChild(1).SetSiblingIndex(3);
    EXPECT_EQ(order(), "ABDCE");
    root.GetChild(2).SetAsLastSibling();
    EXPECT_EQ(order(), "ABCED");
    root.GetChild(3).SetAsFirstSibling();
    EXPECT_EQ(order(), "EABCD");
    // B leaves from the middle and the others close the gap without changing places.
    root.GetChild(2).SetParent(nullptr);
    EXPECT_EQ(order(), "EACD");
}

// The world matrix computed from scratch, the product of every local matrix from the root down.
glm::mat4 FreshWorldMatrix(const Transform& of) {
    // Translation, rotation and scale are multiplied in this order, and each parent's product
    // stands to the left of the local matrix. Callers compare for exact equality, so regrouping
    // the factors could change the rounding and fail them even where the mathematics agrees.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), of.LocalPosition()) *
                            glm::mat4_cast(of.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), of.LocalScale());
    // The recursion reads only local values and parent links, never a world value, so a stale
    // cached matrix cannot leak into the reference.
    return of.Parent() ? FreshWorldMatrix(*of.Parent()) * local : local;
}

TEST_F(TransformTest, WorldMatrix_FollowsEveryChangeAboveBitForBitAsComputedFromScratch) {
    Transform& top = New("Top");
    Transform& middle = New("Middle", &top);
    Transform& bottom = New("Bottom", &middle);
    Transform& other = New("Other");
    other.SetPosition({-3, 1, 2});
    other.SetEulerAngles({0, 45, 0});
    // Fractions that binary floats cannot hold exactly make a different order of operations show
    // up in the last bits.
    bottom.SetLocalPosition({0.3f, 0, 1.7f});
    using Change = std::function<void()>;
    // The steps run in sequence on the same four transforms and build on each other: moving the
    // new parent only tests something because the middle was put under it one step earlier. bottom
    // is read after each step, so the next change always meets a matrix that was already computed.
    const std::pair<const char*, Change> changes[] = {
        {"the top moves", [&] { top.SetPosition({1.5f, -2, 7.25f}); }},
        {"the middle turns", [&] { middle.SetLocalEulerAngles({10, 70, -5}); }},
        {"the top moves again", [&] { top.Translate({0.1f, 0.2f, -0.3f}); }},
        {"the middle moves", [&] { middle.SetLocalPosition({-1, 0.5f, 2}); }},
        {"the top is scaled", [&] { top.SetLocalScale({2, 0.5f, 1}); }},
        {"the bottom moves in the world", [&] { bottom.SetPosition({4, 4, 4}); }},
        {"the middle moves to another parent", [&] { middle.SetParent(&other, false); }},
        {"the new parent moves", [&] { other.SetPosition({9, 0, -9}); }},
        {"the middle moves back, keeping its world pose", [&] { middle.SetParent(&top); }},
        {"the top goes to infinity", [&] { top.SetPosition({INFINITY, 0, 0}); }},
        {"the top comes back", [&] { top.SetPosition({1, 1, 1}); }},
        {"the top moves once more", [&] { top.SetPosition({2, 1, 1}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const glm::mat4 expected = FreshWorldMatrix(bottom);
        const glm::mat4& actual = bottom.LocalToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                const float want = expected[column][row];
                const float got = actual[column][row];
                // With the top at infinity, infinity times a zero entry gives NaN. NaN never
                // equals itself, so those places are checked with isnan and all others exactly.
                if (std::isnan(want)) {
                    EXPECT_TRUE(std::isnan(got)) << column << "," << row;
                } else {
                    EXPECT_EQ(got, want) << column << "," << row;
                }
            }
        }
    }
}

TEST_F(TransformTest, Counters_ChangeWhenWorldValuesMayHaveAndOnlyThen) {
    Transform& parent = New("P");
    Transform& child = New("C", &parent);
    Transform& stranger = New("S");
    // moves is the expected answer for Version and turns the one for TurnVersion. A pure move must
    // leave TurnVersion alone, while scaling counts as a turn.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moves;
        bool turns;
    };
    // The order matters: child hangs under parent until the reparenting case, after which moving
    // the old parent must no longer touch its counters. Reparenting keeps the world pose yet is
    // expected to change both counters, so a change means the values may differ, not that they do.
    const Case cases[] = {
        {"reading", [&] { (void)child.Position(); }, false, false},
        {"moving the parent", [&] { parent.SetPosition({1, 2, 3}); }, true, false},
        {"moving the parent twice unread", [&] {
             // No read comes between the two writes, and the pair must still leave the counter
             // different from the one noted before.
             parent.SetPosition({1, 2, 4});
             parent.SetPosition({1, 2, 5});
         }, true, false},
        {"turning the parent", [&] { parent.SetEulerAngles({0, 30, 0}); }, true, true},
        {"placing and turning the parent at once", [&] {
             parent.SetPositionAndRotation({2, 0, 1}, Transform::EulerToQuaternion({0, 45, 0}));
         }, true, true},
        {"moving, then scaling the child unread", [&] {
             child.SetLocalPosition({0, 1, 0});
             child.SetLocalScale({2, 2, 2});
         }, true, true},
        {"moving the parent's sibling", [&] { stranger.SetPosition({5, 5, 5}); }, false, false},
        {"reparenting", [&] { child.SetParent(&stranger); }, true, true},
        {"moving the old parent", [&] { parent.SetPosition({0, 0, 0}); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)child.LocalToWorldMatrix();  // as a reader who keeps a copy would
        // Only a difference from these values is checked, not its size, so one change may advance
        // a counter by any amount that does not wrap round to the same number.
        const std::uint32_t version = child.Version();
        const std::uint32_t turnVersion = child.TurnVersion();
        c.change();
        EXPECT_EQ(child.Version() != version, c.moves);
        EXPECT_EQ(child.TurnVersion() != turnVersion, c.turns);
    }
}

// The count of watched changes moves with every version change of a watched transform, read
// fully or for its position alone, and stays while only others change.
TEST_F(TransformTest, WatchedChanges_CountEveryChangeOfAWatchedTransformAndOnlyThose) {
    Transform& parent = New("P");
    // stranger is created as a sibling of watched, so moving it shows that a change beside a
    // watched transform is not counted.
    Transform& watched = New("W", &parent);
    Transform& stranger = New("S", &parent);
    watched.Watch();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool counted;
    };
    const Case cases[] = {
        {"reading", [&] { (void)watched.Rotation(); }, false},
        {"moving a sibling", [&] { stranger.SetPosition({1, 0, 0}); }, false},
        {"moving the parent", [&] { parent.SetPosition({0, 2, 0}); }, true},
        {"turning the parent", [&] { parent.SetEulerAngles({0, 30, 0}); }, true},
        {"moving it", [&] { watched.SetLocalPosition({0, 0, 3}); }, true},
        {"moving it to another parent", [&] {
             // Picks whichever parent is not the current one, so that both runs of the case really
             // change the parent.
             watched.SetParent(watched.Parent() == &stranger ? &parent : &stranger);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice, after a full read and after a position read. Most repeat the same
        // write the second time, so setting a value equal to the current one must count as a
        // change too.
        for (bool positionOnly : {false, true}) {
            if (positionOnly) {
                (void)watched.Position();
            } else {
                (void)watched.LocalToWorldMatrix();
            }
            // The count is shared by all transforms rather than held per object, so only the
            // difference across the change says anything about this one.
            const std::uint64_t count = Transform::WatchedChanges();
            const std::uint32_t version = watched.Version();
            c.change();
            EXPECT_EQ(Transform::WatchedChanges() != count, c.counted);
            EXPECT_EQ(watched.Version() != version, c.counted);
        }
    }
}

// A change reaches only the children read since their last change; whatever was read in
// between, a reader who kept a copy of a node's world values sees the next change above it in
// the counter and gets the world values that a computation from scratch gives.
TEST_F(TransformTest, ChangesAbove_ReachEveryNodeReadSinceWhateverWasReadBefore) {
    // Top holds middle, middle holds the siblings a, b and c, and other is a separate root to
    // reparent to. The members are references, so a case that destroys a node must not use its
    // member afterwards.
    struct Tree {
        Transform& top;
        Transform& middle;
        Transform& a;
        Transform& b;
        Transform& c;
        Transform& other;
    };
    using Step = std::function<void(Tree&)>;
    // before sets up which nodes were read or changed, change is the step under test, and watched
    // picks the nodes that must notice it. Since the trees are built later, watched holds
    // functions that select a node from a tree.
    struct Case {
        const char* name;
        std::vector<Step> before;
        Step change;
        std::vector<Transform& (*)(Tree&)> watched;
    };
    const auto A = [](Tree& t) -> Transform& { return t.a; };
    const auto B = [](Tree& t) -> Transform& { return t.b; };
    const auto C = [](Tree& t) -> Transform& { return t.c; };
    const auto Middle = [](Tree& t) -> Transform& { return t.middle; };
    // Writes fixed values, so running it again repeats the same position. The case where the top
    // moves twice therefore expects a new version even for an unchanged value.
    const Step moveTop = [](Tree& t) { t.top.SetPosition({1, 2, 3}); };
    const Step turnTop = [](Tree& t) { t.top.SetEulerAngles({0, 40, 10}); };
    const Step moveMiddle = [](Tree& t) { t.middle.SetLocalPosition({0, 1, -2}); };
    const Step readMiddle = [](Tree& t) { (void)t.middle.Position(); };
    const Step readA = [](Tree& t) { (void)t.a.Position(); };
    const Step readAll = [](Tree& t) {
        for (Transform* node : {&t.a, &t.b, &t.c}) (void)node->Rotation();
    };
    const Case cases[] = {
        {"the top moves, one grandchild read", {readA}, moveTop, {A}},
        {"the top turns, one grandchild read", {readA}, turnTop, {A}},
        {"the top turns, then moves", {readA, turnTop, readMiddle}, moveTop, {A, Middle}},
        {"the top moves twice, the middle read between", {readA, moveTop, readMiddle}, moveTop,
         {A, B}},
        {"the top is placed and turned at once, the middle read after a move",
         {readA, moveTop, readMiddle}, [](Tree& t) {
             t.top.SetPositionAndRotation({-1, 0, 2}, Transform::EulerToQuaternion({5, 60, 0}));
         }, {A, Middle}},
        {"the middle moves, then the top turns", {readAll, moveMiddle}, turnTop, {A, B, C}},
        {"three siblings read, the top moves", {readAll}, moveTop, {A, B, C}},
        {"three siblings read, the top turns, two read again", {readAll, turnTop, readA,
          [](Tree& t) { (void)t.c.Position(); }}, moveTop, {A, B, C}},
        {"a sibling placed in the world while another is read",
         {readA, [](Tree& t) { t.b.SetPosition({4, 0, 4}); }}, turnTop, {A, B}},
        {"a read sibling destroyed", {readAll, [](Tree& t) {
              // The destroyed node leaves its parent while its siblings have been read. Only b and
              // c are watched here, as the reference to a is no longer usable.
              t.a.Object().GetScene().DestroyNow(t.a.Object());
          }}, moveTop, {B, C}},
        {"a read child moved to another parent", {readAll, [](Tree& t) {
              // a leaves for the other root, the old top moves, and a is read again. The turn of
              // its new parent must then reach it.
              t.a.SetParent(&t.other);
          }, moveTop, readA}, [](Tree& t) { t.other.SetEulerAngles({0, 90, 0}); }, {A}},
        {"a read child moved back under its old parent", {readA, [](Tree& t) {
              // a is read under its old parent, under the new one and again after returning, so
              // its time away must not stop it from hearing of changes above middle.
              t.a.SetParent(&t.other);
          }, readA, [](Tree& t) { t.a.SetParent(&t.middle, false); }, readA}, turnTop, {A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a tree of its own, so reads and changes made by one case cannot influence
        // the next.
        Transform& top = New("Top");
        Transform& middle = New("Middle", &top);
        Tree tree{top, middle, New("A", &middle), New("B", &middle), New("C", &middle),
                  New("Other")};
        // Gives the siblings an offset, a turn and a scale respectively, so their world matrices
        // differ in each kind of local value.
        tree.a.SetLocalPosition({0.5f, 0, 0});
        tree.b.SetLocalEulerAngles({0, 0, 30});
        tree.c.SetLocalScale({1, 2, 1});
        for (const auto& step : c.before) step(tree);
        std::vector<std::uint32_t> versions;
        for (auto node : c.watched) {
            (void)node(tree).LocalToWorldMatrix();  // as a reader who keeps a copy would
            // Pushed in the order of watched, so index i below pairs each node with its own
            // earlier version.
            versions.push_back(node(tree).Version());
        }
        c.change(tree);
        for (size_t i = 0; i < c.watched.size(); ++i) {
            Transform& node = c.watched[i](tree);
            SCOPED_TRACE(node.Object().Name());
            // Asked before the node's matrix is read again: the counter itself has to reveal the
            // change to a reader who has not yet fetched new values.
            EXPECT_NE(node.Version(), versions[i]);
            EXPECT_EQ(node.LocalToWorldMatrix(), FreshWorldMatrix(node));
        }
    }
}

// A reader who keeps only the position of a turned node sees every later change above or on it
// in the counter, and gets what a computation from scratch gives, as does a later full read.
TEST_F(TransformTest, PositionReadAlone_OfATurnedNodeFollowsEveryChangeBitForBit) {
    using Step = std::function<void(Transform& top, Transform& node, Transform& below)>;
    // The three transforms form a chain, top over node over below. before runs after a full read,
    // and change runs after only the position of node has been read.
    struct Case {
        const char* name;
        Step before;
        Step change;
    };
    const Step turnTop = [](Transform& top, Transform&, Transform&) {
        top.SetEulerAngles({5, 35, 0});
    };
    const Step turnNode = [](Transform&, Transform& node, Transform&) {
        node.SetLocalEulerAngles({0, -20, 15});
    };
    const Case cases[] = {
        {"the top turns, then moves", turnTop,
         [](Transform& top, Transform&, Transform&) { top.SetPosition({4, 0, -1}); }},
        {"the node turns, then its parent turns", turnNode, turnTop},
        {"the node turns, then moves", turnNode,
         [](Transform&, Transform& node, Transform&) { node.SetLocalPosition({2, 2, 2}); }},
        {"the node turns, then the one below is read and the top moves",
         [&](Transform& top, Transform& node, Transform& below) {
             turnNode(top, node, below);
             (void)node.Position();
             (void)below.Position();
         },
         [](Transform& top, Transform&, Transform&) { top.Translate({0, -1, 0}); }},
        {"the top turns, the node is read in full, then the top turns again",
         [&](Transform& top, Transform& node, Transform& below) {
             turnTop(top, node, below);
             (void)node.Rotation();
         },
         [](Transform& top, Transform&, Transform&) { top.SetEulerAngles({0, 80, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& top = New("Top");
        Transform& node = New("Node", &top);
        Transform& below = New("Below", &node);
        top.SetPosition({1, 2, 3});
        node.SetLocalPosition({0.3f, 1.1f, -0.7f});
        below.SetLocalPosition({0, 0.5f, 0.25f});
        (void)below.LocalToWorldMatrix();
        c.before(top, node, below);
        // Reads the position and nothing else, so that the change meets a node whose turn may not
        // have been brought up to date.
        const glm::vec3 read = node.Position();
        EXPECT_EQ(read, glm::vec3(FreshWorldMatrix(node)[3]));
        const std::uint32_t version = node.Version();
        c.change(top, node, below);
        EXPECT_NE(node.Version(), version);
        // The position is checked before the full matrix. Reading the matrix first would mean the
        // position was no longer read alone.
        EXPECT_EQ(node.Position(), glm::vec3(FreshWorldMatrix(node)[3]));
        EXPECT_EQ(node.LocalToWorldMatrix(), FreshWorldMatrix(node));
        // Checks that the child still composes with a fully updated parent, not with a turn left
        // over from the position read.
        EXPECT_EQ(below.LocalToWorldMatrix(), FreshWorldMatrix(below));
    }
}

// Equal, or not a number in the same places.
bool SameNumbers(glm::vec3 got, glm::vec3 want) {
    for (int i = 0; i < 3; ++i) {
        // A NaN in got where want has a number also fails, because NaN differs from every number.
        // Infinities match when their signs agree.
        if (std::isnan(want[i]) ? !std::isnan(got[i]) : got[i] != want[i]) return false;
    }
    return true;
}

// A local turn or scale that is not a finite number spreads into the position read alone, as
// into the full matrix, and a finite one written after it no longer does.
TEST_F(TransformTest, PositionReadAlone_FollowsALocalTurnOrScaleThatIsNotFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component is enough: it enters the rotation matrix, and multiplying by the zeros in
    // the last column of the scale matrix still gives NaN, which lands in the translation.
    const glm::quat notATurn(nan, 0, 0, 1);
    using Change = std::function<void(Transform& node)>;
    const std::pair<const char*, Change> changes[] = {
        {"turned to not a number", [&](Transform& node) { node.SetLocalRotation(notATurn); }},
        {"scaled to infinity", [](Transform& node) { node.SetLocalScale({INFINITY, 1, 1}); }},
        {"placed and turned to not a number",
         [&](Transform& node) { node.SetPositionAndRotation({1, 0, 0}, notATurn); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Transform& top = New("Top");
        Transform& node = New("Node", &top);
        node.SetLocalPosition({0.3f, 1.1f, -0.7f});
        (void)node.LocalToWorldMatrix();
        change(node);
        // The expected position can itself hold NaN, so plain equality would reject a correct
        // result.
        EXPECT_TRUE(SameNumbers(node.Position(), glm::vec3(FreshWorldMatrix(node)[3])));
        // Both turn and scale are rewritten, so whichever one the case spoiled is finite again
        // before the next checks.
        node.SetLocalRotation(Transform::EulerToQuaternion({0, 20, 0}));
        node.SetLocalScale({1, 2, 1});
        (void)node.LocalToWorldMatrix();
        top.SetEulerAngles({0, 35, 5});  // the node's turn is stale, its position read alone
        // Plain equality is intended here: all inputs are finite again, and any leftover NaN would
        // fail the comparison.
        EXPECT_EQ(node.Position(), glm::vec3(FreshWorldMatrix(node)[3]));
        EXPECT_EQ(node.LocalToWorldMatrix(), FreshWorldMatrix(node));
    }
}

}  // namespace
}  // namespace engine::testing
