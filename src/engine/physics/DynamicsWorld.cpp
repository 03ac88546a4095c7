#include "engine/physics/DynamicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <utility>

namespace engine {

// A rigid body as the dynamics world simulates it: its one solid collider's shape, Bullet's body
// at the collider's centre; or a compound of several, placed relative to its object's position
// and rotation.
struct DynamicBody {
    RigidBody* owner = nullptr;
    std::vector<ColliderProxy*> proxies;
    std::vector<std::unique_ptr<btConvexShape>> shapes;
    std::vector<btTransform> places;  // of the shapes, in the body's space
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btTransform centre = btTransform::getIdentity();  // of Bullet's body, in the object's space
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int depth = 0;  // in the hierarchy, for writing parents first
};

namespace {

// Unity-like resistance: none to motion, a little to spinning.
constexpr btScalar LinearDamping = 0.1f;
constexpr btScalar AngularDamping = 0.6f;
constexpr float PlacementTolerance = 1e-4f;
// The widest swing a joint takes (Joint's contract).
constexpr float MaxSwingDegrees = 85.0f;
// Below these speeds for a fifth of a second a body may sleep. Jointed limbs at rest still twitch
// now and then faster than Bullet's own thresholds allow.
constexpr btScalar LinearSleepSpeed = 0.8f;
constexpr btScalar AngularSleepSpeed = 2.5f;
constexpr btScalar SecondsStillBeforeSleep = 0.2f;
// Bodies here are a few boxes on the ground or hanging from each other: four passes of the
// solver settle them as well as Bullet's ten, with split impulse keeping stacks from bouncing.
constexpr int SolverIterations = 4;
// Bullet's pools are sized for thousands of contacts, and filling them costs more than a few
// ragdolls' steps; past these it allocates as it needs.
constexpr int ContactPoolSize = 128;

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform PoseOf(const Transform& transform) {
    const glm::quat rotation = transform.Rotation();
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       ToBullet(transform.Position()));
}

// Orders solid proxies by the body they belong to.
struct BodyIdLess {
    bool operator()(const ColliderProxy* proxy, std::uint64_t id) const {
        return proxy->BodyId() < id;
    }
    bool operator()(std::uint64_t id, const ColliderProxy* proxy) const {
        return id < proxy->BodyId();
    }
};

int LayerOf(const SceneObject& object) {
    return LayerMask::IsLayer(object.Layer()) ? object.Layer() : 0;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent()) ++depth;
    return depth;
}

// Pairs are made only between layers that collide; each collision object's user index is its
// layer.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const LayerMatrix& matrix) : _matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        return _matrix.Collide(first->getUserIndex(), second->getUserIndex());
    }

private:
    const LayerMatrix& _matrix;
};

// The joint's frame in its body's space: at the anchor, its twist axis (Bullet's x) along the
// object's local y.
btTransform JointFrame(const Joint& joint) {
    const Transform& transform = joint.GetTransform();
    const btTransform body = PoseOf(transform);
    const btVector3 anchor = ToBullet(transform.TransformPoint(joint.Anchor()));
    const btQuaternion xToY(btVector3(0, 0, 1), SIMD_HALF_PI);
    return btTransform(xToY, body.inverse() * anchor);
}

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ContactPoolSize;
    return info;
}

}  // namespace

DynamicsWorld::DynamicsWorld(const LayerMatrix& matrix)
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<LayerFilter>(matrix)),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get())) {
    _world->setGravity(btVector3(0, -PhysicsWorld::Gravity, 0));
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Fixed colliders' bounds are refreshed when they move, not every step.
    _world->setForceUpdateAllAabbs(false);
    _world->getSolverInfo().m_numIterations = SolverIterations;
    _world->getSolverInfo().m_splitImpulse = true;
    // Bullet keeps this one setting for every world; ours are all alike.
    gDeactivationTime = SecondsStillBeforeSleep;
}

DynamicsWorld::~DynamicsWorld() {
    while (!_links.empty()) Unlink(_links.begin());
    while (!_bodies.empty()) Drop(_bodies.begin());
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    while (objects.size() > 0) _world->removeCollisionObject(objects[objects.size() - 1]);
}

void DynamicsWorld::Step(float fixedDelta, const std::vector<RigidBody*>& bodies,
                         const std::vector<std::unique_ptr<ColliderProxy>>& proxies,
                         const std::vector<Joint*>& joints) {
    SyncBodies(bodies, proxies);
    if (_bodies.empty()) {
        _fixedStale = true;
        return;
    }
    SyncFixed(proxies);
    SyncJoints(joints);
    // With every body asleep and none woken since, a step would change nothing: sleeping
    // bodies keep still and test no contacts with what is fixed or asleep.
    if (!AnyAwake()) return;
    _world->stepSimulation(fixedDelta, 0);
    WriteBack();
}

bool DynamicsWorld::AnyAwake() const {
    return std::any_of(_bodies.begin(), _bodies.end(),
                       [](const auto& entry) { return entry.second->body->isActive(); });
}

void DynamicsWorld::SyncBodies(const std::vector<RigidBody*>& bodies,
                               const std::vector<std::unique_ptr<ColliderProxy>>& proxies) {
    // Kinematic bodies alone need no solid colliders: this spares a walk over every collider.
    const bool anyDynamic = std::any_of(bodies.begin(), bodies.end(),
                                        [](const RigidBody* body) { return !body->IsKinematic(); });
    if (!anyDynamic && _bodies.empty()) {
        _simulated.clear();
        _simulatedIds.clear();
        _makeup.clear();
        return;
    }
    if (SameMakeup(bodies, proxies)) {
        for (DynamicBody* dynamic : _simulated) Apply(*dynamic);
        return;
    }
    _solid.clear();
    _simulated.clear();
    _simulatedIds.clear();
    for (const std::unique_ptr<ColliderProxy>& proxy : proxies) {
        if (!proxy->IsTrigger() && proxy->BodyId() != 0) _solid.push_back(proxy.get());
    }
    std::sort(_solid.begin(), _solid.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->BodyId() != b->BodyId() ? a->BodyId() < b->BodyId() : a->Id() < b->Id();
    });
    for (RigidBody* owner : bodies) {
        auto [first, last] =
            std::equal_range(_solid.begin(), _solid.end(), owner->_id, BodyIdLess{});
        if (owner->IsKinematic()) last = first;
        auto found = _bodies.find(owner);
        if (found != _bodies.end() && !std::equal(first, last, found->second->proxies.begin(),
                                                  found->second->proxies.end())) {
            Drop(found);
            found = _bodies.end();
        }
        if (first == last) continue;
        if (found == _bodies.end()) {
            found = _bodies.emplace(owner, Create(*owner, std::vector(first, last))).first;
        }
        Apply(*found->second);
        _simulated.push_back(found->second.get());
        _simulatedIds.push_back(owner->_id);
    }
    std::sort(_simulatedIds.begin(), _simulatedIds.end());
    _bodiesChanged = false;
}

// Whether the bodies are made as at the last step: the same bodies, kinematic or not as they
// were, and the same solid colliders on each; then the simulated bodies stand as they are.
bool DynamicsWorld::SameMakeup(const std::vector<RigidBody*>& bodies,
                               const std::vector<std::unique_ptr<ColliderProxy>>& proxies) {
    _lastMakeup.swap(_makeup);
    _makeup.clear();
    for (const RigidBody* body : bodies) _makeup.push_back({body, body->_id, body->IsKinematic()});
    for (const std::unique_ptr<ColliderProxy>& proxy : proxies) {
        if (!proxy->IsTrigger() && proxy->BodyId() != 0)
            _makeup.push_back({proxy.get(), proxy->Id(), proxy->BodyId()});
    }
    return !_bodiesChanged && _makeup == _lastMakeup;
}

std::unique_ptr<DynamicBody> DynamicsWorld::Create(RigidBody& owner,
                                                   std::vector<ColliderProxy*> solid) {
    auto made = std::make_unique<DynamicBody>();
    made->owner = &owner;
    made->proxies = std::move(solid);
    const Transform& transform = owner.GetTransform();
    const btTransform pose = PoseOf(transform);
    const btTransform toBody = pose.inverse();
    for (ColliderProxy* proxy : made->proxies) {
        made->shapes.push_back(MakeBulletShape(proxy->ShapeSize(), ShapeMargin::Dynamic));
        made->places.push_back(toBody * proxy->CollisionObject().getWorldTransform());
    }
    btCollisionShape* shape = made->shapes.front().get();
    // One collider is the body's shape, Bullet's body sitting at its centre; several make a
    // compound, which costs more in every contact.
    if (made->shapes.size() == 1) {
        made->centre = made->places.front();
    } else {
        made->compound = std::make_unique<btCompoundShape>();
        for (size_t i = 0; i < made->shapes.size(); ++i) {
            made->compound->addChildShape(made->places[i], made->shapes[i].get());
        }
        shape = made->compound.get();
    }
    const btScalar mass = owner.Mass();
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose * made->centre;
    info.m_linearDamping = LinearDamping;
    info.m_angularDamping = AngularDamping;
    info.m_linearSleepingThreshold = LinearSleepSpeed;
    info.m_angularSleepingThreshold = AngularSleepSpeed;
    made->body = std::make_unique<btRigidBody>(info);
    made->body->setUserIndex(LayerOf(owner.GetObject()));
    made->body->setLinearVelocity(ToBullet(owner._velocity));
    made->body->setAngularVelocity(ToBullet(owner._angularVelocity));
    _world->addRigidBody(made->body.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    made->writtenPosition = transform.Position();
    made->writtenRotation = transform.Rotation();
    owner._velocityChanged = false;
    _linksStale = true;
    return made;
}

// What was set on the body since the last step: gravity, velocity, pushes, a new place.
void DynamicsWorld::Apply(DynamicBody& dynamic) {
    RigidBody& owner = *dynamic.owner;
    btRigidBody& body = *dynamic.body;
    const btVector3 gravity = owner.UseGravity() ? _world->getGravity() : btVector3(0, 0, 0);
    if (body.getGravity() != gravity) body.setGravity(gravity);
    if (std::exchange(owner._velocityChanged, false)) {
        body.setLinearVelocity(ToBullet(owner._velocity));
        body.activate(true);
    }
    if (owner._impulse != glm::vec3(0.0f) || owner._force != glm::vec3(0.0f)) {
        body.applyCentralImpulse(ToBullet(owner._impulse));
        body.applyCentralForce(ToBullet(owner._force));
        owner._impulse = owner._force = glm::vec3(0.0f);
        body.activate(true);
    }
    const Transform& transform = owner.GetTransform();
    if (glm::distance(transform.Position(), dynamic.writtenPosition) > PlacementTolerance ||
        glm::abs(glm::dot(transform.Rotation(), dynamic.writtenRotation)) <
            1.0f - PlacementTolerance) {
        body.setWorldTransform(PoseOf(transform) * dynamic.centre);
        body.activate(true);
        dynamic.writtenPosition = transform.Position();
        dynamic.writtenRotation = transform.Rotation();
    }
}

void DynamicsWorld::SyncFixed(const std::vector<std::unique_ptr<ColliderProxy>>& proxies) {
    for (const std::unique_ptr<ColliderProxy>& proxy : proxies) {
        const bool fixed =
            !proxy->IsTrigger() &&
            (proxy->BodyId() == 0 ||
             !std::binary_search(_simulatedIds.begin(), _simulatedIds.end(), proxy->BodyId()));
        if (!fixed && !proxy->InDynamics()) continue;  // most are triggers
        btCollisionObject& object = proxy->CollisionObject();
        if (fixed && !proxy->InDynamics()) {
            object.setCollisionFlags(object.getCollisionFlags() |
                                     btCollisionObject::CF_STATIC_OBJECT);
            object.setUserIndex(proxy->Layer());
            // A fixed object counts as asleep, so a body asleep on it costs no contact test;
            // it wakes what lies on it when it moves.
            object.forceActivationState(ISLAND_SLEEPING);
            _world->addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::DefaultFilter);
            proxy->SetInDynamics(true);
        } else if (!fixed && proxy->InDynamics()) {
            Forget(*proxy);
        } else if (fixed && (_fixedStale || object.getUserIndex() != proxy->Layer())) {
            object.setUserIndex(proxy->Layer());
            _world->updateSingleAabb(&object);
        }
    }
    _fixedStale = false;
}

void DynamicsWorld::SyncJoints(const std::vector<Joint*>& joints) {
    // Links change only with the joints or the simulated bodies.
    if (!_linksStale && joints == _linkedJoints) return;
    _linksStale = false;
    _linkedJoints = joints;
    for (const Joint* joint : joints) {
        const auto own = _bodies.find(joint->GetComponent<RigidBody>());
        const auto other = _bodies.find(joint->ConnectedBody());
        const DynamicBody* first = own == _bodies.end() ? nullptr : own->second.get();
        const DynamicBody* second = other == _bodies.end() ? nullptr : other->second.get();
        const auto link = _links.find(joint);
        if (link != _links.end() && link->second.first == first && link->second.second == second) {
            continue;
        }
        if (link != _links.end()) Unlink(link);
        if (first == nullptr || second == nullptr || first == second) continue;
        const btTransform frameA = first->centre.inverse() * JointFrame(*joint);
        const btTransform frameB =
            second->body->getWorldTransform().inverse() * first->body->getWorldTransform() * frameA;
        // A cone for the swing and a range for the twist, as a limb turns at a shoulder or a
        // hip; it costs the solver less than six limited axes.
        auto constraint =
            std::make_unique<btConeTwistConstraint>(*first->body, *second->body, frameA, frameB);
        const btScalar swing = glm::radians(std::min(joint->SwingLimit(), MaxSwingDegrees));
        const btScalar twist = glm::radians(joint->TwistLimit());
        constraint->setLimit(swing, swing, twist);
        _world->addConstraint(constraint.get(), true);
        _links.emplace(joint, Link{first, second, std::move(constraint)});
    }
}

void DynamicsWorld::WriteBack() {
    _moved.clear();
    for (auto& [owner, dynamic] : _bodies) {
        dynamic->owner->_velocity = ToGlm(dynamic->body->getLinearVelocity());
        dynamic->owner->_angularVelocity = ToGlm(dynamic->body->getAngularVelocity());
        if (dynamic->body->isActive()) _moved.push_back(dynamic.get());
    }
    // Parents first: a parent placed after its child would carry the child off its place.
    for (DynamicBody* dynamic : _moved) dynamic->depth = Depth(dynamic->owner->GetTransform());
    std::sort(_moved.begin(), _moved.end(), [](const DynamicBody* a, const DynamicBody* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->owner->_id < b->owner->_id;
    });
    for (DynamicBody* dynamic : _moved) {
        const btTransform pose = dynamic->body->getWorldTransform() * dynamic->centre.inverse();
        const btQuaternion rotation = pose.getRotation();
        Transform& transform = dynamic->owner->GetTransform();
        transform.SetPositionAndRotation(
            ToGlm(pose.getOrigin()),
            glm::quat(rotation.w(), rotation.x(), rotation.y(), rotation.z()));
        dynamic->writtenPosition = transform.Position();
        dynamic->writtenRotation = transform.Rotation();
    }
}

void DynamicsWorld::Forget(ColliderProxy& proxy) {
    if (!proxy.InDynamics()) return;
    _world->removeCollisionObject(&proxy.CollisionObject());
    proxy.SetInDynamics(false);
}

void DynamicsWorld::Forget(const RigidBody& body) {
    const auto found = _bodies.find(&body);
    if (found != _bodies.end()) Drop(found);
}

void DynamicsWorld::ForgetBody(std::uint64_t bodyId) {
    const auto found = std::find_if(_bodies.begin(), _bodies.end(), [bodyId](const auto& entry) {
        return entry.first->_id == bodyId;
    });
    if (found != _bodies.end()) Drop(found);
}

void DynamicsWorld::Forget(const Joint& joint) {
    const auto link = _links.find(&joint);
    if (link != _links.end()) Unlink(link);
    _linksStale = true;
}

void DynamicsWorld::Moved(ColliderProxy& proxy) {
    if (!proxy.InDynamics() || _fixedStale) return;
    btCollisionObject& object = proxy.CollisionObject();
    // Bodies asleep where it was or where it is now wake: they may have lost their support, or
    // be in the way. Sleeping bodies would not notice either by themselves.
    WakeWithin(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax);
    _world->updateSingleAabb(&object);
    WakeWithin(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax);
}

void DynamicsWorld::WakeWithin(const btVector3& min, const btVector3& max) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!object->isStaticOrKinematicObject() && !object->isActive()) object->activate(true);
            return true;
        }
    } waker;
    _broadphase->aabbTest(min, max, waker);
}

bool DynamicsWorld::IsSleeping(const RigidBody& body) const {
    const auto found = _bodies.find(&body);
    return found != _bodies.end() && found->second->body->getActivationState() == ISLAND_SLEEPING;
}

void DynamicsWorld::Drop(
    std::unordered_map<const RigidBody*, std::unique_ptr<DynamicBody>>::iterator at) {
    for (auto link = _links.begin(); link != _links.end();) {
        const bool joined =
            link->second.first == at->second.get() || link->second.second == at->second.get();
        link = joined ? Unlink(link) : std::next(link);
    }
    _world->removeRigidBody(at->second->body.get());
    _bodies.erase(at);
    _linksStale = true;
    _bodiesChanged = true;
}

DynamicsWorld::Links::iterator DynamicsWorld::Unlink(Links::iterator at) {
    _world->removeConstraint(at->second.constraint.get());
    return _links.erase(at);
}

}  // namespace engine
