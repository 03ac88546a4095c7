#pragma once

// Part of the physics world's inside: it includes Bullet, so only physics sources include it.

#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/TouchingPair.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <optional>
#include <vector>

namespace engine {

class ColliderProxy;

// A proxy whose bounds a ray segment crosses, and how far along the segment it enters them.
struct RayCandidate {
    btScalar entry;
    ColliderProxy* proxy;
};

// The broadphase: one bounding-volume tree per layer and kind (trigger or solid). Pairs are
// searched only between trees whose layers collide and of which one holds triggers, so movers
// that can never report a contact never meet in the search. Bounds are fattened by a margin
// and by the last motion, so that a collider that moves a little is not refitted every step.
// The pairs whose fattened bounds meet are kept from step to step as candidates: only leaves
// placed since the last search are searched for again. A tree takes its leaves' new bounds
// when it is next searched, by the pair search or a query.
class ColliderTrees final {
public:
    void Insert(ColliderProxy& proxy);
    // After ColliderProxy::Refresh: moves the proxy to another tree if its layer or trigger flag
    // changed, and refits its bounds if they moved out of the fattened ones.
    void Update(ColliderProxy& proxy, bool moved);
    void Remove(ColliderProxy& proxy);
    // A little rebalancing of every tree, once per step.
    void Optimize();

    // Every pair whose shapes touch, of which one is a trigger, whose layers collide, and
    // which are neither on one object nor on one rigid body, in the order of the first's and
    // then the second's id. Good until the next call.
    const std::vector<TouchingPair>& FindTouching(const LayerMatrix& matrix);
    // The proxies in the masked layers whose bounds the segment from `from` to `to` crosses,
    // nearest entry first. Good until the next call.
    const std::vector<RayCandidate>& CollectAlong(const btVector3& from, const btVector3& to,
                                                  LayerMask mask, bool withTriggers);
    // The proxies in the masked layers whose bounds meet the box, in the order they joined.
    // Good until the next call.
    const std::vector<ColliderProxy*>& CollectIn(const btDbvtVolume& box, LayerMask mask,
                                                 bool withTriggers);

private:
    static constexpr int GroupCount = LayerMask::LayerCount * 2;

    static int GroupOf(const ColliderProxy& proxy);
    static int LayerOf(int group) { return group / 2; }
    static bool HoldsTriggers(int group) { return group % 2 == 1; }
    // Whether pairs between the two groups are searched for.
    static bool Paired(int a, int b, const LayerMatrix& matrix);
    bool Searched(int group, LayerMask mask, bool withTriggers) const;
    btDbvt& Tree(int group) { return _trees[static_cast<size_t>(group)]; }
    const btDbvt& Tree(int group) const { return _trees[static_cast<size_t>(group)]; }
    std::vector<ColliderProxy*>& Stale(int group) { return _stale[static_cast<size_t>(group)]; }
    // The group's tree with the bounds of every leaf placed since it was last searched.
    btDbvt& Refitted(int group);
    // Takes the leaf's new fattened bounds and marks it pending.
    void SetLeafBounds(ColliderProxy& proxy, const btDbvtVolume& bounds);
    void Unplace(ColliderProxy& proxy);
    // Counts what was placed in a tree since it was built, in refits (an insertion counts for
    // several), and builds again a tree that took too much.
    void Placed(int group, int refits);
    void ClearPending();
    // Searches every pair of trees again, for the first search and after the matrix changed.
    void GatherAll(const LayerMatrix& matrix);
    // Replaces the candidates of the pending leaves by those they have now.
    void GatherPending(const LayerMatrix& matrix);
    void Link(const TouchingPair& pair);
    void Unlink(const TouchingPair& pair);

    std::array<btDbvt, GroupCount> _trees;
    std::array<int, GroupCount> _placed{};  // in refits, since each tree was last built
    std::vector<int> _filledGroups;
    // Pairs in searched groups whose leaves' fattened bounds meet, in the order of their ids.
    std::vector<TouchingPair> _candidates;
    // Proxies whose leaf bounds changed since the last pair search.
    std::vector<ColliderProxy*> _pending;
    // By group, the proxies whose leaf in the tree has older bounds than theirs.
    std::array<std::vector<ColliderProxy*>, GroupCount> _stale;
    std::optional<LayerMatrix> _searchedMatrix;  // the matrix the candidates were gathered for
    std::vector<TouchingPair> _fresh;
    std::vector<TouchingPair> _pairs;
    std::vector<RayCandidate> _rayCandidates;
    std::vector<ColliderProxy*> _boxCandidates;
    btAlignedObjectArray<const btDbvtNode*> _stack;
};

}  // namespace engine
