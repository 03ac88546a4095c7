#include "engine/physics/ColliderTrees.h"

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/LayerMatrix.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace engine {
namespace {

// Fattening of a leaf's bounds around its shape, in world units.
constexpr btScalar Margin = 0.2f;
// Bounds lead a mover by its last motion times this, so that a steady mover keeps its leaf for
// several steps before it is placed again; up to MaxLead, so a teleport does not fatten them.
constexpr btScalar LeadSteps = 60.0f;
constexpr btScalar MaxLead = 4.0f;

// Bullet's tree never rotates: leaves inserted in order along a line, as a crowd spawned along
// a track is, make a chain hundreds deep, through which every later insertion walks. A tree
// that took insertions of a share of its leaves is built again, balanced.
constexpr int LeavesBuiltAlone = 64;
constexpr int RebuildShare = 4;  // a tree is built again after a quarter of its leaves
// A refit places a leaf again where its collider now is, and a moving crowd refits a share of
// its leaves every step, which built its tree again every few steps: a refit counts for this
// share of an insertion, so that a crowd's tree is built again every second or two.
constexpr int RefitsPerInsertion = 16;
// Bullet builds groups this small bottom up, which on a line is a chain again.
constexpr int SplitDownTo = 4;

ColliderProxy& ProxyOf(const btDbvtNode* leaf) {
    return *static_cast<ColliderProxy*>(leaf->data);
}

bool IdsBefore(const TouchingPair& a, const TouchingPair& b) {
    return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
}

TouchingPair Ordered(ColliderProxy& a, ColliderProxy& b) {
    return a.Id() < b.Id() ? TouchingPair{&a, &b, a.Id(), b.Id()}
                           : TouchingPair{&b, &a, b.Id(), a.Id()};
}

bool Touching(const TouchingPair& pair) {
    const ColliderProxy& a = *pair.first;
    const ColliderProxy& b = *pair.second;
    // Bounds before bodies: the proxies keep their bounds in the lines that every step reads.
    if (&a.Object() == &b.Object() || !Intersect(a.Bounds(), b.Bounds())) return false;
    if (a.BodyId() != 0 && a.BodyId() == b.BodyId()) return false;
    return a.Touches(b);
}

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

btDbvtVolume LeafBounds(const ColliderProxy& proxy) {
    const ColliderProxy::LeafBounds& leaf = proxy.FattenedBounds();
    return btDbvtVolume::FromMM(ToBullet(leaf.min), ToBullet(leaf.max));
}

bool Pending(const ColliderProxy& proxy) {
    return proxy.IsPending();
}

// The proxy's place in a list of proxies, which it keeps so that leaving is quick.
using ListPlace = int ColliderProxy::ListPlaces::*;

void List(std::vector<ColliderProxy*>& list, ListPlace place, ColliderProxy& proxy) {
    int& index = proxy.Places().*place;
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(&proxy);
}

void Unlist(std::vector<ColliderProxy*>& list, ListPlace place, ColliderProxy& proxy) {
    int& index = proxy.Places().*place;
    if (index < 0) return;
    ColliderProxy* last = list.back();
    list[static_cast<size_t>(index)] = last;
    last->Places().*place = index;
    list.pop_back();
    index = -1;
}

// Every pair of leaves whose bounds meet, between two trees or within one.
class CandidateCollector final : public btDbvt::ICollide {
public:
    explicit CandidateCollector(std::vector<TouchingPair>& found) : _found(found) {}

    void Process(const btDbvtNode* leafA, const btDbvtNode* leafB) override {
        _found.push_back(Ordered(ProxyOf(leafA), ProxyOf(leafB)));
    }

private:
    std::vector<TouchingPair>& _found;
};

// The leaves whose bounds meet a pending proxy's leaf. A pair of two pending proxies is found
// from both; it is kept from the one with the lower id.
class PendingCollector final : public btDbvt::ICollide {
public:
    PendingCollector(ColliderProxy& proxy, std::vector<TouchingPair>& found)
        : _proxy(proxy), _found(found) {}

    void Process(const btDbvtNode* leaf) override {
        ColliderProxy& other = ProxyOf(leaf);
        if (&other == &_proxy || (Pending(other) && other.Id() < _proxy.Id())) return;
        _found.push_back(Ordered(_proxy, other));
    }

private:
    ColliderProxy& _proxy;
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
        const btDbvtVolume volume = proxy.Bounds();
        const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
        btScalar entry = 0;
        if (btRayAabb2(_from, _inverse, _signs, bounds, entry, 0, _length)) {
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

bool ColliderTrees::Paired(int a, int b, const LayerMatrix& matrix) {
    return (HoldsTriggers(a) || HoldsTriggers(b)) && matrix.Collide(LayerOf(a), LayerOf(b));
}

void ColliderTrees::Insert(ColliderProxy& proxy) {
    const int group = GroupOf(proxy);
    btDbvtVolume bounds = proxy.Bounds();
    bounds.Expand(btVector3(Margin, Margin, Margin));
    btDbvtNode* leaf = Tree(group).insert(bounds, &proxy);
    proxy.SetLeaf(leaf);
    proxy.SetGroup(group);
    SetLeafBounds(proxy, leaf->volume);
    Placed(group, RefitsPerInsertion);
}

void ColliderTrees::Placed(int group, int refits) {
    int& placed = _placed[static_cast<size_t>(group)];
    placed += refits;
    btDbvt& tree = Tree(group);
    if (placed * RebuildShare <= tree.m_leaves * RefitsPerInsertion ||
        tree.m_leaves < LeavesBuiltAlone) {
        return;
    }
    tree.optimizeTopDown(SplitDownTo);
    placed = 0;
}

void ColliderTrees::Update(ColliderProxy& proxy, bool moved) {
    if (GroupOf(proxy) != proxy.Group()) {
        Unplace(proxy);
        Insert(proxy);
        return;
    }
    if (!moved) return;
    // The proxy's copy of its leaf's bounds spares a visit to the leaf on most steps.
    btDbvtVolume bounds = proxy.Bounds();
    if (LeafBounds(proxy).Contain(bounds)) return;
    const btVector3 lead = proxy.Motion() * LeadSteps;
    const btVector3 clamped(btClamped(lead.x(), -MaxLead, MaxLead),
                            btClamped(lead.y(), -MaxLead, MaxLead),
                            btClamped(lead.z(), -MaxLead, MaxLead));
    bounds.Expand(btVector3(Margin, Margin, Margin));
    bounds.SignedExpand(clamped);
    SetLeafBounds(proxy, bounds);
    // The tree itself takes the bounds only when it is next searched: movers whose tree no
    // search visits cost no refit at all.
    List(Stale(proxy.Group()), &ColliderProxy::ListPlaces::stale, proxy);
}

void ColliderTrees::Remove(ColliderProxy& proxy) {
    if (proxy.CandidateCount() > 0) {
        std::erase_if(_candidates, [this, &proxy](const TouchingPair& pair) {
            if (pair.first != &proxy && pair.second != &proxy) return false;
            Unlink(pair);
            return true;
        });
    }
    Unlist(_pending, &ColliderProxy::ListPlaces::pending, proxy);
    proxy.SetPending(false);
    Unplace(proxy);
}

void ColliderTrees::SetLeafBounds(ColliderProxy& proxy, const btDbvtVolume& bounds) {
    ColliderProxy::LeafBounds& leaf = proxy.FattenedBounds();
    const btVector3& min = bounds.Mins();
    const btVector3& max = bounds.Maxs();
    leaf.min = {min.x(), min.y(), min.z()};
    leaf.max = {max.x(), max.y(), max.z()};
    List(_pending, &ColliderProxy::ListPlaces::pending, proxy);
    proxy.SetPending(true);
}

void ColliderTrees::Unplace(ColliderProxy& proxy) {
    assert(proxy.Leaf() != nullptr);
    Unlist(Stale(proxy.Group()), &ColliderProxy::ListPlaces::stale, proxy);
    Tree(proxy.Group()).remove(proxy.Leaf());
    proxy.SetLeaf(nullptr);
    proxy.SetGroup(-1);
}

btDbvt& ColliderTrees::Refitted(int group) {
    btDbvt& tree = Tree(group);
    if (Stale(group).empty()) return tree;
    for (ColliderProxy* proxy : Stale(group)) {
        btDbvtVolume bounds = LeafBounds(*proxy);
        tree.update(proxy->Leaf(), bounds);
        proxy->Places().stale = -1;
    }
    Placed(group, static_cast<int>(Stale(group).size()));
    Stale(group).clear();
    return tree;
}

void ColliderTrees::Optimize() {
    for (btDbvt& tree : _trees) {
        // One pass reinserts a single leaf, so the cost per step stays small and the tree improves
        // over many steps.
        if (!tree.empty()) tree.optimizeIncremental(1);
    }
}

const std::vector<TouchingPair>& ColliderTrees::FindTouching(const LayerMatrix& matrix) {
    _filledGroups.clear();
    for (int group = 0; group < GroupCount; ++group) {
        if (!Tree(group).empty()) _filledGroups.push_back(group);
    }
    if (_searchedMatrix != matrix) {
        GatherAll(matrix);
    } else if (!_pending.empty()) {
        GatherPending(matrix);
    }
    _pairs.clear();
    for (const TouchingPair& pair : _candidates) {
        if (Touching(pair)) _pairs.push_back(pair);
    }
    return _pairs;
}

void ColliderTrees::GatherAll(const LayerMatrix& matrix) {
    for (const TouchingPair& pair : _candidates) Unlink(pair);
    _candidates.clear();
    for (const int group : _filledGroups) Refitted(group);
    CandidateCollector collector(_candidates);
    for (size_t i = 0; i < _filledGroups.size(); ++i) {
        const int a = _filledGroups[i];
        for (size_t j = i; j < _filledGroups.size(); ++j) {
            const int b = _filledGroups[j];
            if (Paired(a, b, matrix)) {
                Tree(a).collideTTpersistentStack(Tree(a).m_root, Tree(b).m_root, collector);
            }
        }
    }
    std::sort(_candidates.begin(), _candidates.end(), IdsBefore);
    for (const TouchingPair& pair : _candidates) Link(pair);
    ClearPending();
    _searchedMatrix = matrix;
}

void ColliderTrees::GatherPending(const LayerMatrix& matrix) {
    _fresh.clear();
    for (ColliderProxy* proxy : _pending) {
        const btDbvtVolume bounds = LeafBounds(*proxy);
        PendingCollector collector(*proxy, _fresh);
        for (const int group : _filledGroups) {
            if (!Paired(proxy->Group(), group, matrix)) continue;
            const btDbvt& tree = Refitted(group);
            tree.collideTVNoStackAlloc(tree.m_root, bounds, _stack, collector);
        }
    }
    std::sort(_fresh.begin(), _fresh.end(), IdsBefore);
    for (const TouchingPair& pair : _fresh) Link(pair);
    // The candidates of pending leaves are all in `_fresh` now; the others' stand as they were.
    std::erase_if(_candidates, [this](const TouchingPair& pair) {
        if (!Pending(*pair.first) && !Pending(*pair.second)) return false;
        Unlink(pair);
        return true;
    });
    // Merged in from the back, so that the candidates need no second buffer.
    const auto kept = static_cast<std::ptrdiff_t>(_candidates.size());
    _candidates.resize(_candidates.size() + _fresh.size());
    auto old = _candidates.begin() + kept;
    auto out = _candidates.end();
    for (auto fresh = _fresh.end(); fresh != _fresh.begin();) {
        const bool oldLast = old != _candidates.begin() && IdsBefore(fresh[-1], old[-1]);
        *--out = oldLast ? *--old : *--fresh;
    }
    ClearPending();
}

void ColliderTrees::ClearPending() {
    for (ColliderProxy* proxy : _pending) {
        proxy->Places().pending = -1;
        proxy->SetPending(false);
    }
    _pending.clear();
}

void ColliderTrees::Link(const TouchingPair& pair) {
    pair.first->AddCandidate();
    pair.second->AddCandidate();
}

void ColliderTrees::Unlink(const TouchingPair& pair) {
    pair.first->DropCandidate();
    pair.second->DropCandidate();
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
        if (Searched(group, mask, withTriggers)) collector.Search(Refitted(group), _stack);
    }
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
        if (!Searched(group, mask, withTriggers)) continue;
        const btDbvt& tree = Refitted(group);
        tree.collideTVNoStackAlloc(tree.m_root, box, _stack, collector);
    }
    std::sort(_boxCandidates.begin(), _boxCandidates.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->Id() < b->Id(); });
    return _boxCandidates;
}

}  // namespace engine
