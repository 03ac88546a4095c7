/*
 * Checks that a collider proxy which has to notice a turn by itself ends up with the same bounds
 * and motion as one told to read its collider afresh. Each case builds a parent and a child with
 * one collider, and puts two proxies on that collider while it still has its starting rotation.
 * The child is then turned, one proxy is told of a change and the other is not, and both are
 * refreshed. The results are compared bit by bit, so even a rounding difference between the two
 * paths fails.
 */
#include "SceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine::testing {
namespace {

class ColliderProxyTest : public SceneFixture {
protected:
    void SetUp() override { scene = &Load(); }
    Scene* scene = nullptr;
};

// Comparing bits instead of floats lets two NaNs of the same pattern count as equal, which the
// case with a non-finite rotation needs, and tells 0.0 from -0.0, which == does not.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The same bits in every lane, not a number included.
void ExpectSameBits(const btVector3& got, const btVector3& want, const char* what) {
    // btVector3 stores a fourth float beside x, y and z; it is left out of the comparison.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(Bits(got[axis]), Bits(want[axis])) << what << " " << axis;
    }
}

glm::quat Euler(glm::vec3 degrees) {
    return Transform::EulerToQuaternion(degrees);
}

// A collider turned at the same scale keeps its shape and only has its bounds made again: they
// must be those that reading the whole pose and shape gives.
TEST_F(ColliderProxyTest, TurnedCollider_GetsTheBoundsOfAWholeRepose) {
    struct Case {
        const char* name;
        std::function<Collider&(SceneObject&)> add;
        glm::vec3 scale;
        glm::quat from;
        glm::quat to;
    };
    const auto box = [](glm::vec3 center) {
        // The centre is captured by value, because the returned lambda runs after the call that
        // received it has ended.
        return [center](SceneObject& object) -> Collider& {
            auto& collider = object.AddComponent<BoxCollider>();
            collider.SetSize({0.7f, 1.8f, 0.6f});
            collider.SetCenter(center);
            return collider;
        };
    };
    const auto capsule = [](SceneObject& object) -> Collider& {
        auto& collider = object.AddComponent<CapsuleCollider>();
        collider.SetRadius(0.3f);
        collider.SetHeight(1.6f);
        return collider;
    };
    const auto sphere = [](SceneObject& object) -> Collider& {
        auto& collider = object.AddComponent<SphereCollider>();
        collider.SetRadius(0.4f);
        collider.SetCenter({0.1f, 0.5f, -0.2f});
        return collider;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"a box turned about the vertical", box({}), glm::vec3(1.0f), Euler({0, 10, 0}),
         Euler({0, 10.5f, 0})},
        {"a box turned about another axis", box({}), glm::vec3(1.0f), Euler({30, 0, 0}),
         Euler({5, 0, 20})},
        {"a scaled box", box({}), {2.0f, 0.5f, 1.5f}, Euler({0, 40, 0}), Euler({0, 41, 3})},
        {"a box centred off its origin", box({0.0f, 0.9f, 0.2f}), glm::vec3(1.3f),
         Euler({0, -75, 0}), Euler({0, -74, 0})},
        {"a capsule", capsule, {1.0f, 2.0f, 1.0f}, Euler({0, 0, 0}), Euler({80, 10, 0})},
        {"a sphere centred off its origin", sphere, glm::vec3(0.5f), Euler({0, 90, 0}),
         Euler({0, 180, 0})},
        {"a box turned to what is not finite", box({0.0f, 0.9f, 0.0f}), glm::vec3(1.0f),
         Euler({0, 10, 0}), glm::quat(nan, nan, nan, nan)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = scene->CreateObject("Parent");
        parent.GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
        parent.GetTransform().SetEulerAngles({0, 30, 0});
        SceneObject& object = scene->CreateObject("Turned", &parent.GetTransform());
        Transform& transform = object.GetTransform();
        transform.SetLocalScale(c.scale);
        transform.SetPosition({1.0f, 0.0f, 4.0f});
        transform.SetRotation(c.from);
        Collider& collider = c.add(object);
        // Both proxies are made before the turn, so each starts from the `from` rotation and has a
        // change to catch up with.
        ColliderProxy turned(collider, 1, 0);
        ColliderProxy reposed(collider, 2, 0);

        transform.SetRotation(c.to);
        reposed.ColliderChanged();  // reads the whole pose and shape again
        EXPECT_EQ(turned.Refresh(), reposed.Refresh());
        ExpectSameBits(turned.Bounds().Mins(), reposed.Bounds().Mins(), "min");
        ExpectSameBits(turned.Bounds().Maxs(), reposed.Bounds().Maxs(), "max");
        ExpectSameBits(turned.Motion(), reposed.Motion(), "motion");
        // Destroy takes effect at the end of a frame and none is run here, so the collider still
        // exists when the proxies leave scope.
        scene->Destroy(parent);
    }
}

}  // namespace
}  // namespace engine::testing
