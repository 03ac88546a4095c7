#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// Where a ray segment first meets a shape: the fraction of the segment and the surface normal.
struct RayContact {
    float fraction;
    btVector3 normal;
};

// The physics world's copy of one registered collider: its Bullet shape and pose as of the
// last Refresh, its place in the broadphase, and the narrowphase tests against it.
class alignas(64) ColliderProxy final {
public:
    // `id` orders proxies by registration; `bodyId` names the rigid body it belongs to (0: none).
    ColliderProxy(Collider& collider, std::uint64_t id, std::uint64_t bodyId);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& Owner() const { return *_collider; }
    const SceneObject& Object() const { return *_object; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t BodyId() const { return _bodyId; }
    void SetBodyId(std::uint64_t bodyId) { _bodyId = bodyId; }
    // The object's layer as of the last Refresh; layer 0 stands in for one outside 0..31.
    int Layer() const { return _layer; }
    bool IsTrigger() const { return _trigger; }
    // The collider's shape, centre or trigger flag changed: the next Refresh reads them again.
    void ColliderChanged() {
        _colliderChanged = true;
        _trigger = _collider->IsTrigger();
    }

    // Reads the pose and layer from the collider's object again, and the shape if the collider
    // changed. True when the shape or its pose changed. A pose that is not finite (a broken
    // transform) is ignored: the collider stays where it was, or at the origin if it had no pose
    // yet.
    bool Refresh();
    // Ask the memory for what Refresh reads: the proxy's hot lines, then, once they are there,
    // its object's layer and transform.
    void PrefetchSelf() const {
        for (size_t line = 0; line < HotBytes; line += 64) {
            __builtin_prefetch(reinterpret_cast<const char*>(this) + line);
        }
    }
    void PrefetchSources() const {
        __builtin_prefetch(_object);  // the layer lies before the transform
        const auto* transform = reinterpret_cast<const char*>(&_object->GetTransform());
        for (size_t line = 0; line < sizeof(Transform); line += 64) {
            __builtin_prefetch(transform + line);
        }
    }
    // How far the bounds' centre moved at the last change.
    btVector3 Motion() const { return ToBullet(_motion); }
    // The shape as of the last Refresh.
    const ColliderShape& ShapeSize() const { return _shape.Size(); }
    // The tight bounds of the shape.
    btDbvtVolume Bounds() const {
        const btVector3 origin = ToBullet(_origin);
        return btDbvtVolume::FromMM(origin - ToBullet(_boundsBelow),
                                    origin + ToBullet(_boundsAbove));
    }

    // Whether the shapes overlap; touching counts.
    bool Touches(const ColliderProxy& other) const;
    bool Touches(const btConvexShape& shape, const btTransform& pose) const;
    // Where the segment from `from` to `to` enters the shape; none when it starts inside.
    std::optional<RayContact> CastRay(const btVector3& from, const btVector3& to);

    // Where the broadphase keeps the proxy (ColliderTrees): its tree's group (-1 while in none),
    // its leaf's fattened bounds as of its last placing, and its places in the broadphase's
    // lists of proxies.
    struct LeafBounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    struct ListPlaces {
        int pending = -1;  // among the leaves placed since the last pair search
        int stale = -1;    // among the leaves whose tree still has older bounds
    };
    // Whether it is among the pending leaves: the pair search asks this of every candidate's
    // proxies, so it lies in the line that the search's bounds test reads too.
    bool IsPending() const { return _pending; }
    void SetPending(bool pending) { _pending = pending; }
    int Group() const { return _group; }
    void SetGroup(int group) { _group = static_cast<std::int8_t>(group); }
    LeafBounds& FattenedBounds() { return _leafBounds; }
    const LeafBounds& FattenedBounds() const { return _leafBounds; }
    ListPlaces& Places() { return _places; }
    const ListPlaces& Places() const { return _places; }
    btDbvtNode* Leaf() const { return _leaf; }
    void SetLeaf(btDbvtNode* leaf) { _leaf = leaf; }
    // The broadphase's candidate pairs that name it.
    int CandidateCount() const { return _candidates; }
    void AddCandidate() { ++_candidates; }
    void DropCandidate() { --_candidates; }
    // Its collision object, which the dynamics world also holds while bodies may hit it. Made
    // when first asked for: most colliders never need one, and a proxy without it is small.
    btCollisionObject& CollisionObject();
    bool InDynamics() const { return _inDynamics; }
    void SetInDynamics(bool in) { _inDynamics = in; }
    // The contacts that still refer to this proxy (TriggerContacts).
    int ContactCount() const { return _contacts; }
    void AddContact() { ++_contacts; }
    void DropContact() { --_contacts; }

private:
    static btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    void RefreshLayer(int layer);
    // Takes a new world matrix of the same rotation and scale; true when it moved the collider.
    bool Move(const glm::mat4& matrix);
    // Reads the whole pose and, if the collider or the scale changed, the shape; true when either
    // changed.
    bool Repose(const Transform& transform);
    // Takes a new world matrix of the same scale; true when it moved or turned the collider.
    bool Turn(const Transform& transform, const glm::mat4& matrix);
    // Places the shape there, turned so, and its bounds around it.
    void PlaceTurned(const glm::vec3& origin, const glm::quat& rotation);
    void Rebuild(const ColliderShape& shape);
    // Moves the pose's origin there and the bounds with it; `oldCentre` is the bounds' centre
    // before.
    void Place(const glm::vec3& origin, const btVector3& oldCentre);
    // The basis from the rotation, as the pose was made.
    btTransform Pose() const {
        return btTransform(btQuaternion(_rotation.x, _rotation.y, _rotation.z, _rotation.w),
                           ToBullet(_origin));
    }

    // What a step reads of a proxy lies in its first HotBytes, in the order it reads it: a step
    // over many colliders is bound by memory. A collider that did not move costs the first line,
    // one that moved the first two, one that turned the third too. The last line is for pairs,
    // queries and bookkeeping.
    static constexpr size_t HotBytes = 192;

    const SceneObject* _object;  // the transform is the object's own: no pointer to it
    std::uint32_t _transformVersion = 0;
    std::uint32_t _turnVersion = 0;
    int _rawLayer = 0;
    std::int8_t _layer = 0;
    std::int8_t _group = -1;
    bool _posed : 1 = false;
    bool _colliderChanged : 1 = true;
    bool _trigger : 1 = false;
    bool _axisAligned : 1 = false;  // the pose does not turn the shape
    bool _centred : 1 = true;       // the shape's centre is the object's origin
    bool _box : 1 = false;
    bool _inDynamics : 1 = false;
    bool _pending : 1 = false;
    glm::vec3 _origin{0.0f};
    // How far the bounds reach below and above the pose's origin, kept while it only moves.
    glm::vec3 _boundsBelow{0.0f};
    glm::vec3 _boundsAbove{0.0f};
    LeafBounds _leafBounds;
    glm::vec3 _centre{0.0f};  // the collider's, as of the last time it changed
    glm::vec3 _motion{0.0f};
    glm::vec3 _lossyScale{0.0f};  // the scale the shape was made for
    SharedShape _shape;
    // The world matrix's rotation and scale columns, as of the last pose.
    glm::mat3x4 _linear{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the pose's

    Collider* _collider;
    std::uint64_t _id;
    std::uint64_t _bodyId;
    btDbvtNode* _leaf = nullptr;
    ListPlaces _places;
    int _candidates = 0;
    int _contacts = 0;
    std::unique_ptr<btCollisionObject> _collision;
};

}  // namespace engine
