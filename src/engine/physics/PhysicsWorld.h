#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class ColliderProxy;
class ColliderTrees;
class DynamicsWorld;
class Joint;
class RigidBody;
class TriggerContacts;

// Whether a query finds trigger colliders too.
enum class QueryTriggers { Collide, Ignore };

// The collision world of one scene. Colliders join it while enabled on an active object and
// rigid bodies and joints while enabled, all by themselves. Each step moves the dynamic bodies
// (those with a solid collider by Bullet's dynamics, see RigidBody), brings
// the colliders that moved up to date and tells trigger contacts (see Step). Queries see the
// colliders where the last step, or their joining, found them: call SyncTransforms first to
// make them see colliders moved since. Both queries find triggers unless told to ignore them.
class PhysicsWorld final {
public:
    // Downward acceleration of dynamic bodies that use gravity, in metres per second squared.
    static constexpr float Gravity = 9.81f;
    // A ray's length is capped here, so an endless ray stays a finite segment.
    static constexpr float MaxRayDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: moves the dynamic bodies by `fixedDelta` seconds, then tells the trigger
    // contacts of every pair of colliders of which one is a trigger and whose layers collide:
    // TriggerEntered when they begin to touch, TriggerStayed every later step they touch,
    // TriggerLeft when they part, to every component of both objects.
    void Step(float fixedDelta);
    // Reads every collider's pose again, for queries right after moving things.
    void SyncTransforms();

    // Layers are 0..31 (std::out_of_range otherwise). Every pair collides at first.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The nearest collider in a masked layer that the ray enters within `maxDistance`; a
    // collider the ray starts inside is not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                      LayerMask mask = LayerMask::All(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider in a masked layer whose shape meets the sphere, in the order they joined.
    std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                         LayerMask mask = LayerMask::All(),
                                         QueryTriggers triggers = QueryTriggers::Collide);

private:
    friend class Collider;
    friend class RigidBody;
    friend class Joint;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Its shape, centre or trigger flag changed.
    void ColliderChanged(const Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void StopSimulating(const RigidBody& body);
    bool IsSleeping(const RigidBody& body) const;
    // Tells the registered colliders under the body's object which body they now belong to.
    void RefreshBodiesUnder(RigidBody& body);
    void MoveBodies(float fixedDelta);

    std::unique_ptr<ColliderTrees> _trees;
    std::unique_ptr<TriggerContacts> _contacts;
    std::vector<std::unique_ptr<ColliderProxy>> _proxies;
    std::vector<RigidBody*> _bodies;
    std::vector<Joint*> _joints;
    LayerMatrix _matrix;
    std::uint64_t _nextId = 1;
    bool _stepping = false;
    // Last, so that it lets go of the proxies' collision objects before they go.
    std::unique_ptr<DynamicsWorld> _dynamics;
};

}  // namespace engine
