/*
 * Keeps a collider's world pose, bounds, last motion and shared Bullet shape in step with its
 * scene object, and answers overlap and ray tests from them. Refresh compares version counters to
 * pick the cheapest update: none, Move for a new origin, Turn for a new rotation at the same
 * scale, or the full path in Repose, which asks the collider for its size again. An update that is
 * accepted ends in Place, which records how far the centre of the bounds went. Once posed, a proxy
 * keeps its old pose when the new origin, rotation or size is not finite.
 */
#include "engine/physics/ColliderProxy.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Log.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

namespace engine {
namespace {

// Serves glm vectors and quaternions alike, as both have a static length() and an index operator.
template <typename Vector>
bool IsFinite(const Vector& v) {
    for (int i = 0; i < Vector::length(); ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// GJK on the shapes' cores, then their margins: exact for spheres and capsules, whose margin is
// their radius, and for boxes, which are built without one.
bool Overlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
             const btTransform& poseB) {
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // The guess is the direction in which GJK starts to search. Shapes with a common centre give
    // none, so X stands in.
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    // Distance returns false both when the cores overlap and when the solver fails; the status
    // tells the two apart, and a failure counts as no overlap.
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    // Spheres of radius 1 and 2 whose centres are 3 apart have a core distance of 3 and margins
    // that add up to 3, so they just touch, which counts.
    return result.distance <= a.getMargin() + b.getMargin();
}

// Bullet's collision objects take their shape as changeable, but only read it.
btConvexShape* Unconst(const btConvexShape& shape) {
    return const_cast<btConvexShape*>(&shape);
}

// Where the collider's centre is in the world.
glm::vec3 OriginOf(const glm::mat4& matrix, const glm::vec3& centre, bool centred) {
    return centred ? glm::vec3(matrix[3]) : glm::vec3(matrix * glm::vec4(centre, 1.0f));
}

bool IsFinite(const ColliderShape& shape) {
    return IsFinite(shape.halfExtents) && std::isfinite(shape.radius) &&
           std::isfinite(shape.height);
}

// The first three columns hold turn and scale. They are compared exactly, so any change to them,
// however small, counts as a turn.
bool SameLinearPart(const glm::mat4& matrix, const glm::mat3x4& linear) {
    return matrix[0] == linear[0] && matrix[1] == linear[1] && matrix[2] == linear[2];
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider, std::uint64_t id, std::uint64_t bodyId)
    : _object(&collider.GetObject()),
      _trigger(collider.IsTrigger()),
      _collider(&collider),
      _id(id),
      _bodyId(bodyId) {
    Refresh();
}

ColliderProxy::~ColliderProxy() = default;

// True means that the proxy was placed anew; a change of layer alone still returns false.
bool ColliderProxy::Refresh() {
    const int layer = _object->Layer();
    if (!_posed || layer != _rawLayer) RefreshLayer(layer);
    const Transform& transform = _object->GetTransform();
    const bool colliderChanged = !_posed || _colliderChanged;
    if (!colliderChanged && transform.Version() == _transformVersion) return false;
    // Stored before the outcome is known: when only the transform changed, a refused pose waits
    // for the next version instead of being tried at every refresh.
    _transformVersion = transform.Version();
    if (colliderChanged || transform.TurnVersion() != _turnVersion) return Repose(transform);
    // Most movers only move: the shape, its turn and its bounds around the origin stay.
    return Move(transform.LocalToWorldMatrix());
}

bool ColliderProxy::Move(const glm::mat4& matrix) {
    const glm::vec3 origin = OriginOf(matrix, _centre, _centred);
    // Not finite, it is not equal either: kept as it was, and tried again at the next change.
    if (origin == _origin || !IsFinite(origin)) return false;
    // The old centre is read here, before Place overwrites the origin, because the motion is the
    // difference between the two.
    Place(origin, Bounds().Center());
    return true;
}

bool ColliderProxy::Repose(const Transform& transform) {
    const glm::mat4& matrix = transform.LocalToWorldMatrix();
    const bool colliderChanged = !_posed || _colliderChanged;
    // A new turn version need not mean a new turn. With equal columns only the origin can differ,
    // so the version is noted and Move does the rest.
    if (!colliderChanged && SameLinearPart(matrix, _linear)) {
        _turnVersion = transform.TurnVersion();
        return Move(matrix);
    }
    // Turned at the same scale, the shape made for that scale stays.
    if (!colliderChanged && transform.LossyScale() == _lossyScale) return Turn(transform, matrix);
    const glm::vec3 centre = _collider->Center();
    const bool centred = centre == glm::vec3(0.0f);
    glm::vec3 origin = OriginOf(matrix, centre, centred);
    glm::quat rotation = transform.Rotation();
    glm::vec3 scale = transform.LossyScale();
    ColliderShape size = _collider->Shape(scale);
    // A size that is not finite would spread into the broadphase tree's bounds above it and
    // hide every collider there from queries and triggers.
    if (!IsFinite(origin) || !IsFinite(rotation) || !IsFinite(size)) {
        // Kept as it was, and tried again at the next change.
        if (_posed) return false;
        // A first pose has no earlier one to fall back on, so the proxy starts unturned at the
        // world origin, and a size that is not finite is made again at scale 1.
        origin = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (!IsFinite(size)) {
            scale = glm::vec3(1.0f);
            size = _collider->Shape(scale);
        }
    }
    _turnVersion = transform.TurnVersion();
    // Cleared only past the checks: a refused collider change keeps its flag, and the next Refresh
    // comes back here.
    _colliderChanged = false;
    _centre = centre;
    _centred = centred;
    _lossyScale = scale;
    _linear = glm::mat3x4(matrix[0], matrix[1], matrix[2]);
    // Must come before PlaceTurned, which reads the bounds from the shape.
    if (!_shape || size != _shape.Size()) Rebuild(size);
    PlaceTurned(origin, rotation);
    return true;
}

// Reuses the stored centre and shape, but the bounds must be measured again: a unit box turned 45
// degrees about Y reaches about 0.71 along X instead of 0.5.
bool ColliderProxy::Turn(const Transform& transform, const glm::mat4& matrix) {
    const glm::vec3 origin = OriginOf(matrix, _centre, _centred);
    const glm::quat rotation = transform.Rotation();
    if (!IsFinite(origin) || !IsFinite(rotation)) return false;
    _turnVersion = transform.TurnVersion();
    _linear = glm::mat3x4(matrix[0], matrix[1], matrix[2]);
    PlaceTurned(origin, rotation);
    return true;
}

void ColliderProxy::PlaceTurned(const glm::vec3& origin, const glm::quat& rotation) {
    const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                           ToBullet(origin));
    _rotation = rotation;
    // An exact test, so a box turned even slightly goes through the full overlap test in Touches.
    _axisAligned = pose.getBasis() == btMatrix3x3::getIdentity();
    btVector3 min;
    btVector3 max;
    _shape.Shape().getAabb(pose, min, max);
    // Read before the extents below are overwritten, or the motion would mix old and new bounds.
    const btVector3 oldCentre = Bounds().Center();
    // Kept as distances from the origin, not as corners, so that they still hold when Move changes
    // the origin alone.
    const btVector3 below = pose.getOrigin() - min;
    const btVector3 above = max - pose.getOrigin();
    _boundsBelow = {below.x(), below.y(), below.z()};
    _boundsAbove = {above.x(), above.y(), above.z()};
    Place(origin, oldCentre);
}

void ColliderProxy::Place(const glm::vec3& origin, const btVector3& oldCentre) {
    _origin = origin;
    // The first placement counts as no motion, since there is no earlier position to measure from.
    // The flag is set last because this line reads it.
    const btVector3 motion = _posed ? Bounds().Center() - oldCentre : btVector3(0, 0, 0);
    _motion = {motion.x(), motion.y(), motion.z()};
    _posed = true;
}

void ColliderProxy::RefreshLayer(int layer) {
    _rawLayer = layer;
    // The raw number is kept beside the layer in use, so a bad layer is logged when it changes,
    // not at every refresh: 40 is stored raw and treated as 0.
    _layer = LayerMask::IsLayer(layer) ? layer : 0;
    if (_layer != layer) {
        Log::Error("collider of '{}' is on layer {}, outside 0..31: treated as layer 0",
                   _object->Name(), layer);
    }
}

void ColliderProxy::Rebuild(const ColliderShape& size) {
    _box = size.kind == ColliderShape::Kind::Box;
    // This may free the old shape while the collision object still points to it, so that object
    // gets the new one straight away.
    _shape = SharedShape(size);
    if (_collision) _collision->setCollisionShape(Unconst(_shape.Shape()));
}

btCollisionObject& ColliderProxy::CollisionObject() {
    if (!_collision) {
        _collision = std::make_unique<btCollisionObject>();
        _collision->setCollisionShape(Unconst(_shape.Shape()));
    }
    // Set on every call, because Place does not update the collision object.
    _collision->setWorldTransform(Pose());
    return *_collision;
}

bool ColliderProxy::Touches(const ColliderProxy& other) const {
    if (!Intersect(Bounds(), other.Bounds())) return false;
    // Two unturned boxes are their bounds: meeting bounds are touching boxes.
    if (_axisAligned && other._axisAligned && _box && other._box) return true;
    return Overlap(_shape.Shape(), Pose(), other._shape.Shape(), other.Pose());
}

bool ColliderProxy::Touches(const btConvexShape& shape, const btTransform& pose) const {
    return Overlap(_shape.Shape(), Pose(), shape, pose);
}

std::optional<RayContact> ColliderProxy::CastRay(const btVector3& from, const btVector3& to) {
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(start, end, &CollisionObject(), &_shape.Shape(), Pose(),
                                    result);
    if (!result.hasHit()) return std::nullopt;
    // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray of length 10 is a hit 2.5
    // along it.
    return RayContact{result.m_closestHitFraction, result.m_hitNormalWorld.normalized()};
}

}  // namespace engine
