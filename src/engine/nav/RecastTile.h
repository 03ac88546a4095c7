#pragma once

// Part of the navigation mesh's inside.

#include "engine/nav/NavMeshSettings.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

struct NavGeometry;

// Detour tile data, owned by the caller until handed to a dtNavMesh (which then frees it).
struct TileData {
    unsigned char* bytes = nullptr;
    int size = 0;
    int polygons = 0;
};

// Voxelises the geometry within one tile of the grid (plus a border, so that neighbouring tiles
// meet), carves out the obstacles and the agent's radius, and turns what is left into Detour
// tile data. No data when the tile holds no walkable ground.
TileData BuildRecastTile(const NavGeometry& geometry, const NavMeshSettings& settings,
                         glm::ivec2 tile, glm::vec2 origin);

}  // namespace engine
