#include "SceneFixture.h"

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>

namespace engine::testing {
namespace {

MATCHER_P(Near, expected, "") {
    return glm::all(glm::epsilonEqual(arg, expected, 1e-4f));
}

class TransformTest : public SceneFixture {
protected:
    void SetUp() override { scene = &Load(); }
    Transform& New(const char* name, Transform* parent = nullptr) {
        return scene->CreateObject(name, parent).GetTransform();
    }
    Scene* scene = nullptr;
};

TEST_F(TransformTest, WorldAndLocal_ComposeThroughTheParent) {
    Transform& parent = New("P");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = New("C", &parent);
    child.SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child.Position(), Near(glm::vec3(12, 0, 0)));
    EXPECT_THAT(child.Forward(), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(child.Right(), Near(glm::vec3(0, 0, -1)));
    EXPECT_THAT(child.InverseTransformPoint(child.Position()), Near(glm::vec3(0)));

    parent.SetPosition({0, 0, 0});
    EXPECT_THAT(child.Position(), Near(glm::vec3(2, 0, 0)));  // children follow a moved parent
    child.SetPosition({0, 4, 0});
    EXPECT_THAT(child.LocalPosition(), Near(glm::vec3(0, 2, 0)));
}

TEST_F(TransformTest, EulerAngles_RoundTripAndAreNormalised) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-10, 200, 5}, {0, 359, 0}, {80, 10, 350}};
    for (const glm::vec3& degrees : cases) {
        Transform& t = New("E");
        t.SetEulerAngles(degrees);
        const glm::vec3 back = t.EulerAngles();
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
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
    kept.SetParent(&parent, true);
    EXPECT_THAT(kept.Position(), Near(glm::vec3(1, 2, 3)));

    Transform& moved = New("Moved");
    moved.SetPosition({1, 0, 0});
    moved.SetParent(&parent, false);
    EXPECT_THAT(moved.LocalPosition(), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(moved.Position(), Near(glm::vec3(5, 0, -1)));

    EXPECT_THROW(parent.SetParent(&kept), std::invalid_argument);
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
    EXPECT_EQ(root.Find("Deep"), nullptr);
    EXPECT_EQ(root.Find("A/Deep"), nullptr);
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetSiblingIndex(-5);
    EXPECT_EQ(a.SiblingIndex(), 0);
    EXPECT_THROW(root.GetChild(2), std::out_of_range);
}

}  // namespace
}  // namespace engine::testing
