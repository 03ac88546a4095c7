/*
 * Runs the collision world of one scene around a list of owned proxies, one per registered
 * collider, with bodies and joints held as plain pointers. A step moves the bodies, then refreshes
 * proxies and trees from the transforms, and last hands the touching pairs to the trigger
 * contacts, so callbacks hear of this step's places. Queries take candidates from the same trees
 * and then test shapes. Colliders and bodies draw ids from one counter starting at 1, which leaves
 * 0 for "no body".
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ColliderTrees.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/util/Log.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Throws even where asserts are compiled out, as the check in LayerMatrix then is; `name` tells
// which argument was wrong.
void CheckLayer(int layer, const char* name) {
    if (!LayerMask::IsLayer(layer)) throw std::out_of_range(name);
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent()) ++depth;
    return depth;
}

// Whether the sphere meets the box; cheaper than the narrowphase, and exact for the many
// colliders that stand upright.
bool SphereMeetsBox(const btVector3& centre, btScalar radius, const btDbvtVolume& box) {
    btVector3 closest = centre;
    closest.setMax(box.Mins());
    closest.setMin(box.Maxs());
    return (closest - centre).length2() <= radius * radius;
}

// How many proxies ahead SyncTransforms asks for what a proxy reads, and twice that for a proxy.
constexpr size_t PrefetchDistance = 8;

// A move worked out but not yet made, so that no target is read from a transform whose parent has
// already been moved.
struct BodyMove {
    Transform* transform;
    int depth;
    glm::vec3 target;
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _trees(std::make_unique<ColliderTrees>()),
      _contacts(std::make_unique<TriggerContacts>(
          [](Component& receiver, ContactPhase phase, Collider& other) {
              switch (phase) {
                  case ContactPhase::Entered:
                      receiver.TriggerEntered(other);
                      break;
                  case ContactPhase::Stayed:
                      receiver.TriggerStayed(other);
                      break;
                  case ContactPhase::Left:
                      receiver.TriggerLeft(other);
                      break;
              }
          })),
      _dynamics(std::make_unique<DynamicsWorld>(_matrix)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Trigger callbacks run inside this call, and a nested step would rebuild the contact list while
// it is being told; the flag turns such a call into a logged no-op.
void PhysicsWorld::Step(float fixedDelta) {
    if (_stepping) {
        Log::Error("physics step asked for from inside a trigger callback: ignored");
        return;
    }
    _stepping = true;
    _dynamics->Step(fixedDelta, _bodies, _proxies, _joints);
    MoveBodies(fixedDelta);
    SyncTransforms();
    _trees->Optimize();
    _contacts->Update(_trees->FindTouching(_matrix));
    _stepping = false;
}

void PhysicsWorld::SyncTransforms() {
    const size_t count = _proxies.size();
    for (size_t i = 0; i < count; ++i) {
        // Proxies and their transforms lie all over memory: asking for them a few proxies ahead
        // hides most of the wait, the proxy first and what it reads once the proxy is there.
        if (i + 2 * PrefetchDistance < count) _proxies[i + 2 * PrefetchDistance]->PrefetchSelf();
        // Proxy 16 is asked for at i = 0, its sources at i = 8, and it is refreshed at i = 16. The
        // bounds add to i instead of subtracting from count, which is unsigned and would wrap with
        // few proxies.
        if (i + PrefetchDistance < count) _proxies[i + PrefetchDistance]->PrefetchSources();
        ColliderProxy& proxy = *_proxies[i];
        const bool moved = proxy.Refresh();
        _trees->Update(proxy, moved);
        if (moved && proxy.InDynamics()) _dynamics->Moved(proxy);
    }
}

// Moves the dynamic bodies that the dynamics world does not simulate. Velocity changes first and
// the new one moves the body: from rest and without gravity, force 10, impulse 1 and mass 2 over
// 0.02 s give (0.2 + 1) / 2 = 0.6, a shift of 0.012.
void PhysicsWorld::MoveBodies(float fixedDelta) {
    std::vector<BodyMove> moves;
    for (RigidBody* body : _bodies) {
        if (body->_kinematic || _dynamics->Simulates(*body)) continue;
        // Pushes on a body of triggers only: it has nothing to collide with, so its velocity
        // tells all.
        body->_velocity += (body->_force * fixedDelta + body->_impulse) / body->_mass;
        // Used up, so a push counts in one step only.
        body->_force = body->_impulse = glm::vec3(0.0f);
        if (body->_useGravity) body->_velocity.y -= Gravity * fixedDelta;
        Transform& transform = body->GetTransform();
        moves.push_back(
            {&transform, Depth(transform), transform.Position() + body->_velocity * fixedDelta});
    }
    // Parents first: a parent placed after its child would carry the child off its place.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const BodyMove& a, const BodyMove& b) { return a.depth < b.depth; });
    for (const BodyMove& move : moves) move.transform->SetPosition(move.target);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a, "a");
    CheckLayer(b, "b");
    _matrix.Set(a, b, collide);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    CheckLayer(a, "a");
    CheckLayer(b, "b");
    return _matrix.Collide(a, b);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    const float length = std::min(maxDistance, MaxRayDistance);
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0f) || ray.Direction() == glm::vec3(0.0f)) return std::nullopt;
    const btVector3 from = ToBullet(ray.Origin());
    const btVector3 to = ToBullet(ray.GetPoint(length));
    std::optional<RaycastHit> nearest;
    for (const RayCandidate& candidate :
         _trees->CollectAlong(from, to, mask, triggers == QueryTriggers::Collide)) {
        // Candidates come nearest entry first: none past the nearest hit can be nearer.
        if (nearest && candidate.entry > nearest->distance) break;
        const std::optional<RayContact> contact = candidate.proxy->CastRay(from, to);
        if (!contact) continue;
        // The fraction is of the capped segment and the direction has unit length: 0.25 of a
        // length of 40 is a distance of 10.
        const float distance = contact->fraction * length;
        if (nearest && distance >= nearest->distance) continue;
        nearest = RaycastHit{&candidate.proxy->Owner(), ray.GetPoint(distance),
                             ToGlm(contact->normal), distance};
    }
    return nearest;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    // NaN, negative and infinite radii find nothing; a radius of 0 passes.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return found;
    const btSphereShape sphere(radius);
    const btTransform pose(btQuaternion::getIdentity(), ToBullet(centre));
    const btDbvtVolume box = btDbvtVolume::FromCR(pose.getOrigin(), radius);
    for (ColliderProxy* proxy : _trees->CollectIn(box, mask, triggers == QueryTriggers::Collide)) {
        // The trees were asked with the sphere's box, whose corners reach further than the sphere:
        // for radius 1 at the origin, bounds with nearest point (0.9, 0.9, 0) meet that box, but
        // 1.62 exceeds 1, so Touches is spared.
        if (SphereMeetsBox(pose.getOrigin(), radius, proxy->Bounds()) &&
            proxy->Touches(sphere, pose)) {
            found.push_back(&proxy->Owner());
        }
    }
    return found;
}

void PhysicsWorld::Add(Collider& collider) {
    assert(collider._proxy < 0);
    const RigidBody* body = collider.AttachedBody();
    auto proxy = std::make_unique<ColliderProxy>(collider, _nextId++, body ? body->_id : 0);
    _trees->Insert(*proxy);
    collider._proxy = static_cast<int>(_proxies.size());
    _proxies.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._proxy < 0) return;
    const auto index = static_cast<size_t>(collider._proxy);
    std::unique_ptr<ColliderProxy> proxy = std::move(_proxies[index]);
    // The last proxy fills the hole: removing slot 1 of 4 puts slot 3 there and its owner's index
    // becomes 1. If the last slot itself goes, nobody needs renumbering. After removals _proxies
    // may no longer be in id order.
    _proxies[index] = std::move(_proxies.back());
    _proxies.pop_back();
    if (index < _proxies.size()) _proxies[index]->Owner()._proxy = static_cast<int>(index);
    collider._proxy = -1;

    // The proxy is out of the list but stays alive until the dynamics, contacts and trees have let
    // go of it.
    _dynamics->Forget(*proxy);
    if (proxy->BodyId() != 0) _dynamics->ForgetBody(proxy->BodyId());  // rebuilt without it
    // Unregistered before anyone is told, so a callback may enable the collider again.
    const TriggerContacts::Parted parted = _contacts->Detach(*proxy);
    _trees->Remove(*proxy);
    // Freed before the callbacks run: `parted` holds handles to colliders and needs no proxy.
    proxy.reset();
    _contacts->TellParted(parted);
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
    _proxies[static_cast<size_t>(collider._proxy)]->ColliderChanged();
}

// Each registration gets a fresh id, so a body that leaves and joins again counts as a new one.
// The colliders are told last, once the id is set.
void PhysicsWorld::Add(RigidBody& body) {
    assert(body._index < 0);
    body._id = _nextId++;
    body._index = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    RefreshBodiesUnder(body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    if (body._index < 0) return;
    const auto index = static_cast<size_t>(body._index);
    _bodies[index] = _bodies.back();
    _bodies.pop_back();
    if (index < _bodies.size()) _bodies[index]->_index = static_cast<int>(index);
    body._index = -1;
    _dynamics->Forget(body);
    // The colliders ask again, since they may now belong to another body or to none.
    RefreshBodiesUnder(body);
}

void PhysicsWorld::Add(Joint& joint) {
    _joints.push_back(&joint);
}

void PhysicsWorld::Remove(Joint& joint) {
    _joints.erase(std::remove(_joints.begin(), _joints.end(), &joint), _joints.end());
    _dynamics->Forget(joint);
}

void PhysicsWorld::StopSimulating(const RigidBody& body) {
    _dynamics->Forget(body);
}

bool PhysicsWorld::IsSleeping(const RigidBody& body) const {
    return _dynamics->IsSleeping(body);
}

// AttachedBody is asked for each registered collider, so one below a nested body gets that body's
// id, not this one's. Unregistered ones can wait, as Add looks up their body when they join.
void PhysicsWorld::RefreshBodiesUnder(RigidBody& body) {
    for (Collider* collider : body.GetObject().GetComponentsInChildren<Collider>()) {
        if (collider->_proxy < 0) continue;
        const RigidBody* attached = collider->AttachedBody();
        _proxies[static_cast<size_t>(collider->_proxy)]->SetBodyId(attached ? attached->_id : 0);
    }
}

}  // namespace engine
