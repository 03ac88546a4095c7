#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object in a hierarchy. +Y is up, +Z forward, +X right;
// Euler angles are degrees applied about Z, then X, then Y. World values are cached and
// recomputed on demand after a change anywhere above; a change that only moves (this object or
// one above) recomputes the world position alone.
class Transform final {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);

    // Computes the world position alone when that is all that is stale or asked for: a turned
    // object read only for where it is pays no rotation.
    glm::vec3 Position() const {
        if (_dirty && !_positionFresh) RefreshPosition();
        return glm::vec3(_worldMatrix[3]);
    }
    // Asks the cache for the line that Position() and Version() read, for a reader that walks
    // many transforms and fetches a few ahead.
    void PrefetchPosition() const { __builtin_prefetch(&_worldMatrix[3]); }
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const {
        Refresh();
        return _worldRotation;
    }
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    // The world scale, ignoring the skew that rotated non-uniform parents would add.
    glm::vec3 LossyScale() const {
        Refresh();
        return _lossyScale;
    }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    const glm::mat4& LocalToWorldMatrix() const {
        Refresh();
        return _worldMatrix;
    }
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;

    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Counters for those who keep copies of world values: Version() changes whenever the world
    // position, rotation or scale may have changed, here or above, and TurnVersion() whenever the
    // world rotation or scale may have. Equal counters mean unchanged world values.
    std::uint32_t Version() const { return _version; }
    std::uint32_t TurnVersion() const { return _turnVersion; }
    // For a reader who keeps copies of many transforms' world values: once a transform is
    // watched, every change of its Version() changes WatchedChanges() too, so that an equal count
    // tells that no watched transform has changed, and its copies need no checking one by one.
    void Watch() const { _watched = true; }
    static std::uint64_t WatchedChanges() { return _watchedChanges; }

    Transform* Parent() const { return _parent; }
    // With worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;
    // A direct child by exact name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& Children() const { return _children; }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    static glm::quat EulerToQuaternion(glm::vec3 degrees);
    static glm::vec3 QuaternionToEuler(glm::quat rotation);

private:
    friend class SceneObject;
    friend class Scene;

    // The local values under the parent that give these world ones.
    glm::vec3 LocalPositionOf(glm::vec3 position) const;
    glm::quat LocalRotationOf(glm::quat rotation) const;
    std::vector<Transform*>& Siblings() const;
    void Detach();
    void AttachTo(Transform* parent);
    // After a write of the local rotation or scale.
    void LocalTurnChanged() { _localTurnFinite = false; }
    bool LocalTurnFinite() const { return _localTurnFinite || CheckLocalTurn(); }
    bool CheckLocalTurn() const;
    // `turned`: the rotation or scale changed, not only the position.
    void MarkDirty(bool turned = true);
    // MarkDirty's news for the children it reaches.
    void TellReached(bool turned);
    // Inline for the common case of a clean cache: world values are read far more often than
    // they change.
    void Refresh() const {
        if (_dirty) Recompute();
    }
    void Recompute() const;
    void RecomputePosition() const;
    // The world position of a transform whose rotation or scale is stale as well, leaving those
    // stale; the full recompute where it would not give the same bits.
    void RefreshPosition() const;

    // The children that a change here must reach: those whose world values were computed since
    // they last changed completely (clean, or only moved). A child read by no one is skipped.
    void Reach(Transform& child);
    void Unreach(Transform& child);

    // Laid out by cache line, for a SceneObject that starts a line and holds its transform 24
    // bytes in: the world matrix's linear part ends the first line, and its translation starts
    // the second, which holds all that a move, its mark and a read of the position touch (the
    // counters, the flags, the local position and the links). A child that is only moved and
    // read for where it is, such as a point on a crowd's figure, takes that one line a frame.
    // The third line holds the rotations and scales, the fourth the children.
    mutable glm::mat4 _worldMatrix{1.0f};
    std::uint32_t _version = 0;
    std::uint32_t _turnVersion = 0;
    mutable bool _dirty = true;
    // Only while dirty: the world rotation and scale are stale too. Otherwise the world matrix's
    // linear part, rotation and lossy scale still hold and only its translation is recomputed.
    mutable bool _turnDirty = true;
    // This transform is reached by its parent's changes: it is the parent's one reached child,
    // or the parent reaches all its children.
    mutable bool _reachedByParent = false;
    // The last full recompute gave a finite matrix: one that is not keeps to full recomputes,
    // which spread what is not finite as they always did.
    mutable bool _finite : 1 = true;
    // More than one child is to be reached: a change walks all children.
    mutable bool _reachAll : 1 = false;
    // Only while dirty: the world position is up to date all the same (RefreshPosition).
    mutable bool _positionFresh : 1 = false;
    // A reader keeps copies of its world values: its changes are counted in _watchedChanges.
    mutable bool _watched : 1 = false;
    // The local rotation and scale were found finite since they last changed: the position's
    // refresh need not read them again.
    mutable bool _localTurnFinite : 1 = true;
    glm::vec3 _localPosition{0.0f};
    Transform* _parent = nullptr;
    mutable Transform* _reached = nullptr;

    SceneObject* _owner;
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    std::vector<Transform*> _children;

    static inline std::uint64_t _watchedChanges = 0;  // for every scene: main thread only
};

}  // namespace engine
