#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/physics/RigidBody.h"

#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTypedConstraint;

namespace engine {

class ColliderProxy;
class Joint;
class LayerMatrix;
struct DynamicBody;

// Bullet's dynamics for the rigid bodies that are dynamic and have a solid collider: gravity,
// forces, contacts with the solid colliders of everything else (held as fixed objects) and with
// each other where the layer matrix lets them, joints, and sleep. Nothing else enters it: with
// no such body it is never stepped, so units whose limbs are kinematic cost nothing here.
class DynamicsWorld final {
public:
    explicit DynamicsWorld(const LayerMatrix& matrix);
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    // Brings the simulated bodies, fixed colliders and joints in line with the scene, steps, and
    // writes the poses and velocities of the bodies that moved back to them.
    void Step(float fixedDelta, const std::vector<RigidBody*>& bodies,
              const std::vector<std::unique_ptr<ColliderProxy>>& proxies,
              const std::vector<Joint*>& joints);
    // Takes out what refers to a collider, body or joint that leaves the physics world.
    void Forget(ColliderProxy& proxy);
    void Forget(const RigidBody& body);
    void Forget(const Joint& joint);
    void ForgetBody(std::uint64_t bodyId);
    // A fixed collider moved: its bounds in the dynamics world follow, and the bodies on it
    // wake.
    void Moved(ColliderProxy& proxy);

    bool Simulates(const RigidBody& body) const { return _bodies.count(&body) != 0; }
    bool IsSleeping(const RigidBody& body) const;

private:
    struct Link {
        const DynamicBody* first;
        const DynamicBody* second;
        std::unique_ptr<btTypedConstraint> constraint;
    };

    void SyncBodies(const std::vector<RigidBody*>& bodies,
                    const std::vector<std::unique_ptr<ColliderProxy>>& proxies);
    bool SameMakeup(const std::vector<RigidBody*>& bodies,
                    const std::vector<std::unique_ptr<ColliderProxy>>& proxies);
    std::unique_ptr<DynamicBody> Create(RigidBody& owner, std::vector<ColliderProxy*> solid);
    void Apply(DynamicBody& dynamic);
    void SyncFixed(const std::vector<std::unique_ptr<ColliderProxy>>& proxies);
    void SyncJoints(const std::vector<Joint*>& joints);
    void Drop(std::unordered_map<const RigidBody*, std::unique_ptr<DynamicBody>>::iterator at);
    using Links = std::unordered_map<const Joint*, Link>;
    Links::iterator Unlink(Links::iterator at);
    bool AnyAwake() const;
    void WriteBack();
    void WakeWithin(const btVector3& min, const btVector3& max);

    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unordered_map<const RigidBody*, std::unique_ptr<DynamicBody>> _bodies;
    Links _links;
    // A body, or a solid collider of one, as it was when the bodies were last looked at.
    struct Part {
        const void* what;
        std::uint64_t id;
        std::uint64_t detail;  // a body's kinematic flag, a collider's body
        bool operator==(const Part&) const = default;
    };

    std::vector<ColliderProxy*> _solid;        // scratch: solid proxies of bodies, by body
    std::vector<DynamicBody*> _simulated;      // this step, in the order of the bodies
    std::vector<std::uint64_t> _simulatedIds;  // of the bodies simulated this step, sorted
    std::vector<Part> _makeup;
    std::vector<Part> _lastMakeup;
    bool _bodiesChanged = true;         // since the simulated bodies were last listed
    std::vector<DynamicBody*> _moved;   // scratch: bodies awake after the step
    std::vector<Joint*> _linkedJoints;  // as they were at the last look at the links
    bool _linksStale = true;
    bool _fixedStale = true;  // fixed bounds are not kept while nothing is simulated
};

}  // namespace engine
