#pragma once

// Part of the navigation mesh's inside: it includes Detour, so only navigation sources include it.

#include "engine/nav/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavMeshSource;

// A polygon of the mesh and a point on it.
struct NavPoint {
    dtPolyRef polygon;
    glm::vec3 position;
};

// A built navigation mesh: Detour's tiled mesh over the walkable sources with the obstacles
// carved out, and a query object for it.
class NavTiles final {
public:
    // Every tile that holds walkable ground; none when there is no walkable ground or the
    // build failed (logged as an error).
    static std::unique_ptr<NavTiles> Build(const std::vector<NavMeshSource*>& sources,
                                           const NavMeshSettings& settings);
    ~NavTiles();
    NavTiles(const NavTiles&) = delete;
    NavTiles& operator=(const NavTiles&) = delete;

    dtNavMesh& Mesh() { return *_mesh; }
    // Handed out from a const mesh too: Detour takes its query by a mutable pointer even to read.
    dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return _filter; }
    int PolygonCount() const { return _polygons; }

    // The nearest point of the mesh within the search box around `point`.
    std::optional<NavPoint> Nearest(glm::vec3 point, glm::vec3 halfExtents) const;
    // The point of `polygon` under or over `point` when that is a nearest point of the mesh (the
    // point lies over the polygon within a climb of it); none otherwise. Much cheaper than a
    // search, for a point that is known to be near a polygon, such as a chased target.
    std::optional<NavPoint> Over(dtPolyRef polygon, glm::vec3 point) const;
    // The corners of the shortest path between two points of the mesh, ending at the point
    // nearest to `to` that can be reached.
    std::vector<glm::vec3> Path(const NavPoint& from, const NavPoint& to) const;

private:
    NavTiles() = default;

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtQueryFilter _filter;
    int _polygons = 0;
    float _climb = 0.0f;
};

}  // namespace engine
