/*
 * Builds a grid of Detour tiles from the sources' geometry and answers point and path queries on
 * it. Build fixes the grid, adds the tiles that yield data and only then sets up the query object.
 * Nearest and Over produce the NavPoints that Path takes as its ends.
 */
#include "engine/nav/NavTiles.h"

#include "engine/nav/NavGeometry.h"
#include "engine/nav/RecastTile.h"
#include "engine/util/Log.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Detour packs salt, tile and polygon into 32 bits; the salt needs at least 10 of them.
constexpr int TileAndPolygonBits = 22;
// At this limit 22 - 14 = 8 bits remain for polygons: 16384 tiles of up to 256 polygons each.
constexpr int MaxTileBits = 14;
constexpr int QueryNodes = 4096;
constexpr int MaxPathPolygons = 512;

// The fewest bits that can number `count` items: 1 needs 0 bits, 5 needs 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Rounds up so that a last, partly filled tile covers the remainder; a zero length still gets one
// tile.
int TileCount(float length, float side) {
    return std::max(1, static_cast<int>(std::ceil(length / side)));
}

}  // namespace

std::unique_ptr<NavTiles> NavTiles::Build(const std::vector<NavMeshSource*>& sources,
                                          const NavMeshSettings& settings) {
    const NavGeometry geometry = NavGeometry::Collect(sources);
    if (geometry.Empty()) return nullptr;

    // A whole number of cells, by the same rounding as BuildRecastTile uses, so both agree on
    // where tiles start. With the defaults, 48 / 0.35 rounds up to 138 cells, a side of 48.3.
    const float side = std::ceil(settings.tileSize / settings.cellSize) * settings.cellSize;
    const glm::ivec2 tiles(TileCount(geometry.max.x - geometry.min.x, side),
                           TileCount(geometry.max.z - geometry.min.z, side));
    const int tileBits = BitsFor(tiles.x * tiles.y);
    if (tileBits > MaxTileBits) {
        Log::Error("navigation mesh: {} x {} tiles are too many; raise the tile size", tiles.x,
                   tiles.y);
        return nullptr;
    }

    // Owned from here on, so an early return frees whatever was allocated through the destructor.
    std::unique_ptr<NavTiles> built(new NavTiles());
    built->_climb = settings.maxClimb;
    built->_mesh = dtAllocNavMesh();
    built->_query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    params.orig[0] = geometry.min.x;
    params.orig[1] = geometry.min.y;
    params.orig[2] = geometry.min.z;
    params.tileWidth = side;
    params.tileHeight = side;
    params.maxTiles = 1 << tileBits;
    // Tiles and polygons share the 22 bits: a 3 x 2 grid takes 3 bits, giving room for 8 tiles and
    // 2^19 polygons in each.
    params.maxPolys = 1 << (TileAndPolygonBits - tileBits);
    if (built->_mesh == nullptr || built->_query == nullptr ||
        dtStatusFailed(built->_mesh->init(&params))) {
        Log::Error("navigation mesh: out of memory");
        return nullptr;
    }
    const glm::vec2 origin(geometry.min.x, geometry.min.z);
    for (int y = 0; y < tiles.y; ++y) {
        for (int x = 0; x < tiles.x; ++x) {
            const TileData data = BuildRecastTile(geometry, settings, {x, y}, origin);
            if (data.bytes == nullptr) continue;
            // With DT_TILE_FREE_DATA the mesh frees the bytes, but only once it has accepted the
            // tile; after a failure they still belong to this loop.
            if (dtStatusFailed(
                    built->_mesh->addTile(data.bytes, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data.bytes);
                continue;
            }
            built->_polygons += data.polygons;
        }
    }
    if (built->_polygons == 0 || dtStatusFailed(built->_query->init(built->_mesh, QueryNodes))) {
        return nullptr;
    }
    return built;
}

NavTiles::~NavTiles() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::optional<NavPoint> NavTiles::Nearest(glm::vec3 point, glm::vec3 halfExtents) const {
    NavPoint nearest{0, glm::vec3(0.0f)};
    const dtStatus status = _query->findNearestPoly(&point.x, &halfExtents.x, &_filter,
                                                    &nearest.polygon, &nearest.position.x);
    // Detour reports success with polygon 0 when the box holds no polygon, so the status alone is
    // not enough.
    if (dtStatusFailed(status) || nearest.polygon == 0) return std::nullopt;
    return nearest;
}

// The nearest-polygon search counts a point over a polygon within a climb of it as on it.
std::optional<NavPoint> NavTiles::Over(dtPolyRef polygon, glm::vec3 point) const {
    float height = 0.0f;
    // The height lookup fails when the point is not over the polygon horizontally. With a climb of
    // 0.4 and ground at 1.0, a point at 1.3 is accepted and one at 1.5 is not.
    if (polygon == 0 || dtStatusFailed(_query->getPolyHeight(polygon, &point.x, &height)) ||
        std::abs(point.y - height) > _climb) {
        return std::nullopt;
    }
    return NavPoint{polygon, {point.x, height, point.z}};
}

std::vector<glm::vec3> NavTiles::Path(const NavPoint& from, const NavPoint& to) const {
    std::vector<dtPolyRef> polygons(MaxPathPolygons);
    int polygonCount = 0;
    if (dtStatusFailed(_query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x,
                                        &_filter, polygons.data(), &polygonCount,
                                        MaxPathPolygons)) ||
        polygonCount == 0) {
        return {};
    }
    glm::vec3 end = to.position;
    // Detour also succeeds with a partial path, whose last polygon is not the target. The end is
    // then moved onto that last polygon, so the corners do not lead outside the polygons found.
    if (polygons[static_cast<size_t>(polygonCount - 1)] != to.polygon) {
        _query->closestPointOnPoly(polygons[static_cast<size_t>(polygonCount - 1)], &to.position.x,
                                   &end.x, nullptr);
    }
    std::vector<glm::vec3> corners(MaxPathPolygons);
    int cornerCount = 0;
    if (dtStatusFailed(_query->findStraightPath(&from.position.x, &end.x, polygons.data(),
                                                polygonCount, &corners.front().x, nullptr, nullptr,
                                                &cornerCount, MaxPathPolygons))) {
        return {};
    }
    // The buffer was sized for the most corners Detour may write; only those written are kept.
    corners.resize(static_cast<size_t>(cornerCount));
    return corners;
}

}  // namespace engine
