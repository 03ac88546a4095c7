#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Four floats in one register. Sums and products lane by lane round as the same float operations
// one at a time do, so that written in the order glm's code sums they give its bits, in far
// fewer instructions: the world matrices of a turning crowd are recomputed every frame.
using Lanes = float __attribute__((vector_size(16)));
using LaneBits = std::uint32_t __attribute__((vector_size(16)));

Lanes Load(const glm::vec4& column) {
    Lanes lanes;
    std::memcpy(&lanes, &column, sizeof lanes);
    return lanes;
}

glm::vec4 Store(Lanes lanes) {
    glm::vec4 column;
    std::memcpy(&column, &lanes, sizeof column);
    return column;
}

LaneBits BitsOf(Lanes lanes) {
    LaneBits bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    return bits;
}

bool NoBitSet(LaneBits bits) {
    bits |= __builtin_shufflevector(bits, bits, 2, 3, 0, 1);
    bits |= __builtin_shufflevector(bits, bits, 1, 0, 3, 2);
    return bits[0] == 0;
}

// The sum of the values' products with zero: a zero of either sign when all are finite, and not
// a number otherwise. One at a time, not in lanes: the values were mostly just stored one at a
// time, and a load of all four at once would wait for those stores to reach the cache.
float Zeros(float value) {
    return value * 0.0f;
}
float Zeros(const glm::vec3& v) {
    return Zeros(v.x) + Zeros(v.y) + Zeros(v.z);
}
float Zeros(const glm::vec4& v) {
    return Zeros(v.x) + Zeros(v.y) + Zeros(v.z) + Zeros(v.w);
}
float Zeros(const glm::quat& q) {
    return Zeros(q.x) + Zeros(q.y) + Zeros(q.z) + Zeros(q.w);
}

template <typename... Values>
bool AllFinite(const Values&... values) {
    const float zeros = (Zeros(values) + ...);
    return zeros == zeros;
}

// The columns of `matrix` weighted by the lanes of `weights` and summed left to right, as glm's
// product of two matrices sums each column.
[[gnu::always_inline]] inline Lanes Combination(const glm::mat4& matrix, const glm::vec4& weights) {
    return Load(matrix[0]) * weights[0] + Load(matrix[1]) * weights[1] +
           Load(matrix[2]) * weights[2] + Load(matrix[3]) * weights[3];
}

// glm's a * b, and whether every number in it is finite, told by its lanes while they are at hand
// (as for the values of AllFinite, a product with zero is a zero then).
glm::mat4 Product(const glm::mat4& a, const glm::mat4& b, bool& finite) {
    const Lanes columns[] = {Combination(a, b[0]), Combination(a, b[1]), Combination(a, b[2]),
                             Combination(a, b[3])};
    const Lanes zeros =
        columns[0] * 0.0f + columns[1] * 0.0f + columns[2] * 0.0f + columns[3] * 0.0f;
    finite = NoBitSet(BitsOf(zeros) & 0x7fffffffu);
    return {Store(columns[0]), Store(columns[1]), Store(columns[2]), Store(columns[3])};
}

// glm's matrix * vector, which sums its terms in pairs.
glm::vec4 Times(const glm::mat4& matrix, const glm::vec4& vector) {
    return Store((Load(matrix[0]) * vector[0] + Load(matrix[1]) * vector[1]) +
                 (Load(matrix[2]) * vector[2] + Load(matrix[3]) * vector[3]));
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    const auto differ = [&](int column) {
        return BitsOf(Load(a[column])) ^ BitsOf(Load(b[column]));
    };
    return NoBitSet(differ(0) | differ(1) | differ(2) | differ(3));
}

bool SameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The inverse of the matrix (or rotation) last asked about, kept: the children placed or turned
// in the world in one frame mostly share a parent that stands still (a crowd's), and inverting it
// for each of them would cost more than the rest of their move. A value equal in every bit has
// the same inverse.
template <typename Value>
const Value& InverseOf(const Value& value) {
    thread_local bool inverted = false;
    thread_local Value last;
    thread_local Value inverse;
    if (!inverted || !SameBits(value, last)) {
        inverted = true;
        last = value;
        inverse = glm::inverse(value);
    }
    return inverse;
}

// translate * rotate * scale. With finite values its columns are the rotation's scaled and the
// position, which are the numbers the products give; the products themselves are kept for
// values that are not, as they spread those into the other columns.
glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    if (!AllFinite(position, scale, rotation)) {
        return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
               glm::scale(glm::mat4(1.0f), scale);
    }
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f),
            glm::vec4(turn[2] * scale.z, 0.0f), glm::vec4(position, 1.0f)};
}

// A transform is once among its siblings: the search stops where it is found.
// Searched from the back: a transform is in the list once, and the ones moved or detached are
// mostly the newest, appended last to long lists.
void RemoveOnce(std::vector<Transform*>& siblings, const Transform* transform) {
    const auto found = std::find(siblings.rbegin(), siblings.rend(), transform);
    if (found != siblings.rend()) siblings.erase(std::next(found).base());
}

// A local matrix's translation column taken into the parent's space, term by term as the product
// of the matrices sums it. Inlined: the recomputes of movers are hot, and a call here costs a
// field of bare movers a tenth of its frame.
[[gnu::always_inline]] inline glm::vec4 InParent(const Transform* parent, const glm::vec4& local) {
    if (parent == nullptr) return local;
    return Store(Combination(parent->LocalToWorldMatrix(), local));
}

// Wraps into [0, 360): -30 gives 330. A tiny negative such as -1e-9 rounds to exactly 360 when 360
// is added, so the last line turns that into 0.
float NormalizedDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat Transform::EulerToQuaternion(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat aboutX = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat aboutY = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat aboutZ = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return aboutY * aboutX * aboutZ;
}

// Inverts EulerToQuaternion, so both must keep the same axis order. The same rotation may come
// back as different angles, since x is only ever found within 90 degrees of zero, before wrapping.
glm::vec3 Transform::QuaternionToEuler(glm::quat rotation) {
    // m is column-major: m[column][row]; the rotation is Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1 in magnitude, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is known. z stays 0 and y takes it all: (90, 50, 20) comes back as about (90, 30, 0),
        // the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {NormalizedDegrees(degrees.x), NormalizedDegrees(degrees.y),
            NormalizedDegrees(degrees.z)};
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty(false);
}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    LocalTurnChanged();
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuaternionToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    LocalTurnChanged();
    MarkDirty();
}

glm::vec3 Transform::LocalPositionOf(glm::vec3 position) const {
    return _parent ? _parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::LocalRotationOf(glm::quat rotation) const {
    return _parent ? InverseOf(_parent->Rotation()) * rotation : rotation;
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(LocalPositionOf(position));
}

void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(LocalRotationOf(rotation));
}

glm::vec3 Transform::EulerAngles() const {
    return QuaternionToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

// One mark for both: a move followed by a turn marks the transform and what it reaches as the
// turn alone does.
void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    _localPosition = LocalPositionOf(position);
    _localRotation = glm::normalize(LocalRotationOf(rotation));
    LocalTurnChanged();
    MarkDirty();
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(Times(LocalToWorldMatrix(), glm::vec4(localPoint, 1.0f)));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(Times(InverseOf(LocalToWorldMatrix()), glm::vec4(worldPoint, 1.0f)));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation
    // stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // quatLookAtLH builds a rotation whose +Z faces the direction, as our forward does.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        throw std::invalid_argument("parent: an object cannot become a child of itself");
    }
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    Detach();
    AttachTo(parent);
    if (worldPositionStays) {
        _localPosition = LocalPositionOf(position);
        _localRotation = LocalRotationOf(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        _localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        LocalTurnChanged();
    }
    MarkDirty();
    _owner->ParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("index");
    return *_children[static_cast<size_t>(index)];
}

// Takes one name per level and recurses on the rest. For "arm/hand", if the first child named
// "arm" has no "hand", later children with the same name are tried too.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_owner->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : _owner->GetScene()._roots;
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    RemoveOnce(siblings, this);
    const auto clamped =
        static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void Transform::Detach() {
    RemoveOnce(Siblings(), this);
    if (_parent != nullptr) _parent->Unreach(*this);
}

// Siblings() follows _parent, so Detach must run before this while the old parent is set, and
// _parent must change before the push.
void Transform::AttachTo(Transform* parent) {
    _parent = parent;
    Siblings().push_back(this);
}

void Transform::Reach(Transform& child) {
    child._reachedByParent = true;
    if (_reachAll) return;
    if (_reached == nullptr) {
        _reached = &child;
    } else {
        _reached = nullptr;
        _reachAll = true;
    }
}

void Transform::Unreach(Transform& child) {
    child._reachedByParent = false;
    if (_reached == &child) _reached = nullptr;
}

bool Transform::CheckLocalTurn() const {
    _localTurnFinite = AllFinite(_localRotation, _localScale);
    return _localTurnFinite;
}

void Transform::MarkDirty(bool turned) {
    // A dirty node's whole subtree is already dirty, and turned too if the node is.
    // One whose position was read since is told, though.
    if (_dirty && !_positionFresh && (_turnDirty || !turned)) return;
    if (!_dirty || _positionFresh) {
        ++_version;
        if (_watched) ++_watchedChanges;
    }
    _positionFresh = false;
    if (turned && !_turnDirty) ++_turnVersion;
    _dirty = true;
    _turnDirty = _turnDirty || turned;
    if (_reachAll || _reached != nullptr) TellReached(turned);
}

// A child moves with its parent but keeps its own turn unless the parent turns. Only the children
// not yet wholly dirty need the news: those that were read since. Kept out of MarkDirty, which
// most often reaches no child, so that its frame stays small.
[[gnu::noinline]] void Transform::TellReached(bool turned) {
    const auto reach = [turned](Transform& child) {
        child.MarkDirty(turned);
        // Wholly dirty now: out of reach until it is read again.
        if (turned) child._reachedByParent = false;
    };
    if (_reachAll) {
        for (Transform* child : _children) reach(*child);
    } else {
        reach(*_reached);
    }
    if (turned) {
        _reached = nullptr;
        _reachAll = false;
    }
}

void Transform::Recompute() const {
    if (!_turnDirty && _finite) {
        RecomputePosition();
        return;
    }
    const glm::mat4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
    bool finite = false;
    if (_parent != nullptr) {
        _worldMatrix = Product(_parent->LocalToWorldMatrix(), local, finite);
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        _lossyScale = _parent->LossyScale() * _localScale;
    } else {
        _worldMatrix = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
        finite = AllFinite(local[0], local[1], local[2], local[3]);
    }
    _finite = finite;
    _dirty = false;
    _turnDirty = false;
    _positionFresh = false;
    // Cached again: the parent's next change must reach it. Readers are const; the transform
    // itself never is.
    if (_parent != nullptr && !_reachedByParent) _parent->Reach(const_cast<Transform&>(*this));
}

// The translation column as the full product gives it, term by term in the same order, so that
// both ways give the same bits; the linear part does not depend on it.
void Transform::RecomputePosition() const {
    // The local matrix's translation column: the sum in translate * rotate * scale.
    const glm::vec4 local = glm::vec4(0.0f) + glm::vec4(_localPosition, 1.0f);
    const glm::vec4 world = InParent(_parent, local);
    if (!AllFinite(world)) {
        // The full product spreads what is not finite into the linear part too.
        _finite = false;
        Recompute();
        return;
    }
    _worldMatrix[3] = world;
    _dirty = false;
    _positionFresh = false;
}

// The translation column of the full product, parent * (translate * rotate * scale): the local
// matrix's is the position, as LocalMatrix gives it for finite values.
void Transform::RefreshPosition() const {
    if (!_turnDirty || !_finite || !LocalTurnFinite()) {
        Recompute();
        return;
    }
    const glm::vec4 world = InParent(_parent, glm::vec4(_localPosition, 1.0f));
    if (!AllFinite(world)) {
        Recompute();
        return;
    }
    _worldMatrix[3] = world;
    _positionFresh = true;
    // Read: the parent's next change must reach it, as after a recompute.
    if (_parent != nullptr && !_reachedByParent) _parent->Reach(const_cast<Transform&>(*this));
}

}  // namespace engine
