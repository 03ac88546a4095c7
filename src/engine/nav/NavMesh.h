#pragma once

#include "engine/nav/NavMeshSettings.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshSource;
class NavCrowd;
class NavTiles;

// The navigation mesh of one scene and the crowd of agents that walk on it. Built by voxelising
// the walkable sources and carving out the obstacles, as square tiles so that a long level stays
// cheap; rebuilt whenever its sources changed, at the end of a scene build or at the next step.
// Agents are advanced together, in the fixed step after the components' PhysicsStep and before
// the physics world's step.
class NavMesh final {
public:
    // A destination or placement this far from the mesh (horizontally; vertically half of it)
    // still finds the nearest point on it.
    static constexpr float SearchDistance = 50.0f;
    // The half sizes of that search box.
    static glm::vec3 SearchExtents();

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& Settings() const { return _settings; }
    // Takes effect at the next build; marks the mesh for one. Unsound values (not positive,
    // not finite) are refused with an error in the log.
    void SetSettings(const NavMeshSettings& settings);

    // Builds the mesh now if its sources changed since the last build. True when there is a mesh.
    bool Rebuild();
    bool IsBuilt() const;
    // The number of polygons of the last build, over all tiles.
    int PolygonCount() const;

    // The point of the mesh nearest to `point` within SearchDistance; none without a mesh.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
    // The corners of the shortest path on the mesh from `from` to the reachable point nearest
    // to `to`, both ends included; empty when either end is off the mesh.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;

    // One fixed step of every enabled agent: paths, steering, avoidance, then their transforms.
    void Step(float fixedDelta);

private:
    friend class NavMeshSource;
    friend class NavMeshAgent;

    void Add(NavMeshSource& source);
    void Remove(NavMeshSource& source);
    void SourceChanged() { _dirty = true; }
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    // Puts the agent in the crowd, making the crowd larger when it is full or wider when the
    // agent is wider than it is laid out for.
    void Join(NavMeshAgent& agent);
    // Hands an agent's new speed, size and the like to the crowd.
    void ParametersChanged(NavMeshAgent& agent);
    // A new crowd of every agent, at rest where they stand, laid out for the widest of them.
    void Regroup(int capacity);
    // Only while an agent is on the mesh.
    NavCrowd& Crowd() { return *_crowd; }

    NavMeshSettings _settings;
    std::vector<NavMeshSource*> _sources;
    std::vector<NavMeshAgent*> _agents;
    std::unique_ptr<NavTiles> _tiles;
    std::unique_ptr<NavCrowd> _crowd;
    bool _dirty = false;
};

}  // namespace engine
