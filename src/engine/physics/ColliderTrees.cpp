/*
 * Sorts proxies into bounding-volume trees by layer and kind, and finds in them the touching pairs
 * and the candidates for ray and box queries. Insert, Update and Remove keep each proxy's leaf and
 * group in step with its tree; Update works from the bounds, layer and motion that the proxy's
 * Refresh left behind. Searches pick the trees worth visiting, walk the fattened leaves and let a
 * collector test the tight bounds or the shapes. Results go into member vectors that the next
 * search of the same kind overwrites.
 */
#include "engine/physics/ColliderTrees.h"

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/LayerMatrix.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Fattening of a leaf's bounds around its shape, in world units.
constexpr btScalar Margin = 0.2f;
// Bounds lead a mover by its last motion times this, so that a steady mover keeps its leaf for
// several steps before it is placed again; up to MaxLead, so a teleport does not fatten them.
constexpr btScalar LeadSteps = 30.0f;
constexpr btScalar MaxLead = 2.0f;

ColliderProxy& ProxyOf(const btDbvtNode* leaf) {
    return *static_cast<ColliderProxy*>(leaf->data);
}

class PairCollector final : public btDbvt::ICollide {
public:
    explicit PairCollector(std::vector<TouchingPair>& found) : _found(found) {}

    void Process(const btDbvtNode* leafA, const btDbvtNode* leafB) override {
        ColliderProxy& a = ProxyOf(leafA);
        ColliderProxy& b = ProxyOf(leafB);
        if (&a.Object() == &b.Object()) return;
        if (a.BodyId() != 0 && a.BodyId() == b.BodyId()) return;
        if (!a.Touches(b)) return;
        // The proxy registered earlier goes first, whichever tree it came from, so a pair looks
        // the same at every step.
        _found.push_back(a.Id() < b.Id() ? TouchingPair{&a, &b} : TouchingPair{&b, &a});
    }

private:
    std::vector<TouchingPair>& _found;
};

// Keeps the leaves whose tight bounds meet the box too.
class BoxCollector final : public btDbvt::ICollide {
public:
    BoxCollector(const btDbvtVolume& box, std::vector<ColliderProxy*>& found)
        : _box(box), _found(found) {}

    void Process(const btDbvtNode* leaf) override {
        ColliderProxy& proxy = ProxyOf(leaf);
        if (Intersect(proxy.Bounds(), _box)) _found.push_back(&proxy);
    }

private:
    const btDbvtVolume& _box;
    std::vector<ColliderProxy*>& _found;
};

// Keeps the leaves whose tight bounds the segment crosses, with the distance at which it
// enters them (0 from inside).
class RayCollector final : public btDbvt::ICollide {
public:
    RayCollector(const btVector3& from, const btVector3& to, std::vector<RayCandidate>& found)
        : _from(from), _to(to), _found(found) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // A zero component would divide by zero; the huge value stands in for infinity.
            _inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            _signs[axis] = _inverse[axis] < 0;
        }
        // The direction has unit length, so this is the segment's length and entries are distances
        // in world units, unlike the fractions of RayContact.
        _length = direction.dot(to - from);
    }

    void Search(const btDbvt& tree, btAlignedObjectArray<const btDbvtNode*>& stack) {
        const btVector3 none(0, 0, 0);
        tree.rayTestInternal(tree.m_root, _from, _to, _inverse, _signs, _length, none, none, stack,
                             *this);
    }

    void Process(const btDbvtNode* leaf) override {
        ColliderProxy& proxy = ProxyOf(leaf);
        const btVector3 bounds[2] = {proxy.Bounds().Mins(), proxy.Bounds().Maxs()};
        btScalar entry = 0;
        if (btRayAabb2(_from, _inverse, _signs, bounds, entry, 0, _length)) {
            // Starting inside gives a negative entry: from x = 4 along x into bounds 3..5 it is
            // -1, stored as 0.
            _found.push_back({std::max<btScalar>(entry, 0), &proxy});
        }
    }

private:
    btVector3 _from;
    btVector3 _to;
    btVector3 _inverse;
    unsigned int _signs[3];
    btScalar _length;
    std::vector<RayCandidate>& _found;
};

}  // namespace

int ColliderTrees::GroupOf(const ColliderProxy& proxy) {
    // Solids of layer 3 go to group 6, its triggers to group 7; LayerOf and HoldsTriggers undo
    // this.
    return proxy.Layer() * 2 + (proxy.IsTrigger() ? 1 : 0);
}

void ColliderTrees::Insert(ColliderProxy& proxy) {
    const int group = GroupOf(proxy);
    btDbvtVolume bounds = proxy.Bounds();
    bounds.Expand(btVector3(Margin, Margin, Margin));
    proxy.SetPlace(Tree(group).insert(bounds, &proxy), group);
}

void ColliderTrees::Update(ColliderProxy& proxy, bool moved) {
    if (GroupOf(proxy) != proxy.Group()) {
        // Remove goes by the stored group, so it still finds the old tree; Insert then fattens the
        // current bounds afresh.
        Remove(proxy);
        Insert(proxy);
        return;
    }
    // The proxy's copy of its leaf's bounds spares a visit to the leaf on most steps.
    if (!moved || proxy.LeafBounds().Contain(proxy.Bounds())) return;
    // A copy, because update() grows the box it is given.
    btDbvtVolume bounds = proxy.Bounds();
    // A box over 0..1 moving 0.05 a step leads by 1.5 and gets a leaf over -0.2..2.7; a jump of 3
    // would lead by 90 and is cut to 2.
    const btVector3 lead = proxy.Motion() * LeadSteps;
    const btVector3 clamped(btClamped(lead.x(), -MaxLead, MaxLead),
                            btClamped(lead.y(), -MaxLead, MaxLead),
                            btClamped(lead.z(), -MaxLead, MaxLead));
    Tree(proxy.Group()).update(proxy.Leaf(), bounds, clamped, Margin);
    // Bullet keeps the same leaf node; this copies its new bounds into the proxy.
    proxy.SetPlace(proxy.Leaf(), proxy.Group());
}

void ColliderTrees::Remove(ColliderProxy& proxy) {
    assert(proxy.Leaf() != nullptr);
    Tree(proxy.Group()).remove(proxy.Leaf());
    proxy.SetPlace(nullptr, -1);
}

void ColliderTrees::Optimize() {
    for (btDbvt& tree : _trees) {
        // One pass reinserts a single leaf, so the cost per step stays small and the tree improves
        // over many steps.
        if (!tree.empty()) tree.optimizeIncremental(1);
    }
}

const std::vector<TouchingPair>& ColliderTrees::FindTouching(const LayerMatrix& matrix) {
    _pairs.clear();
    _filledGroups.clear();
    for (int group = 0; group < GroupCount; ++group) {
        if (!Tree(group).empty()) _filledGroups.push_back(group);
    }
    PairCollector collector(_pairs);
    for (size_t i = 0; i < _filledGroups.size(); ++i) {
        const int a = _filledGroups[i];
        // Starting at i searches each pair of trees once, and each trigger tree against itself,
        // where two triggers of one layer meet.
        for (size_t j = i; j < _filledGroups.size(); ++j) {
            const int b = _filledGroups[j];
            if (!HoldsTriggers(a) && !HoldsTriggers(b)) continue;
            if (!matrix.Collide(LayerOf(a), LayerOf(b))) continue;
            Tree(a).collideTTpersistentStack(Tree(a).m_root, Tree(b).m_root, collector);
        }
    }
    return _pairs;
}

bool ColliderTrees::Searched(int group, LayerMask mask, bool withTriggers) const {
    return !Tree(group).empty() && mask.Contains(LayerOf(group)) &&
           (withTriggers || !HoldsTriggers(group));
}

const std::vector<RayCandidate>& ColliderTrees::CollectAlong(const btVector3& from,
                                                             const btVector3& to, LayerMask mask,
                                                             bool withTriggers) {
    _rayCandidates.clear();
    RayCollector collector(from, to, _rayCandidates);
    for (int group = 0; group < GroupCount; ++group) {
        if (Searched(group, mask, withTriggers)) collector.Search(Tree(group), _rayStack);
    }
    // A shape lies within its bounds, so its hit is not nearer than its entry: once the next entry
    // lies beyond the best hit, no later candidate can beat it. Equal entries go by registration.
    std::sort(_rayCandidates.begin(), _rayCandidates.end(),
              [](const RayCandidate& a, const RayCandidate& b) {
                  if (a.entry != b.entry) return a.entry < b.entry;
                  return a.proxy->Id() < b.proxy->Id();
              });
    return _rayCandidates;
}

const std::vector<ColliderProxy*>& ColliderTrees::CollectIn(const btDbvtVolume& box, LayerMask mask,
                                                            bool withTriggers) {
    _boxCandidates.clear();
    BoxCollector collector(box, _boxCandidates);
    for (int group = 0; group < GroupCount; ++group) {
        if (Searched(group, mask, withTriggers))
            Tree(group).collideTV(Tree(group).m_root, box, collector);
    }
    // The order in which a tree yields its leaves depends on its balancing; sorting by id makes it
    // repeatable.
    std::sort(_boxCandidates.begin(), _boxCandidates.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->Id() < b->Id(); });
    return _boxCandidates;
}

}  // namespace engine
