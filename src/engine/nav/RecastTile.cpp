#include "engine/nav/RecastTile.h"

#include "engine/nav/NavGeometry.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr int VerticesPerPolygon = 6;
constexpr unsigned short WalkFlag = 1;

struct HeightfieldFree {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContoursFree {
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};

// The cells of a tile's side that cover `length`: all of them but in the last tile.
int CellsUpTo(float length, const rcConfig& config) {
    return std::clamp(static_cast<int>(std::ceil(length / config.cs)), 1, config.tileSize);
}

rcConfig TileConfig(const NavGeometry& geometry, const NavMeshSettings& settings, glm::ivec2 tile,
                    glm::vec2 origin) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Edges as long as the tile: few, large polygons on open ground, as the crowd walks an
    // agent's path polygon by polygon every step to find its next corners.
    config.maxEdgeLen = 0;
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = VerticesPerPolygon;
    config.tileSize = static_cast<int>(std::ceil(settings.tileSize / config.cs));
    config.borderSize = config.walkableRadius + 3;

    const float side = static_cast<float>(config.tileSize) * config.cs;
    const glm::vec2 start = origin + glm::vec2(tile) * side;
    // The last tile of a row or column ends where the geometry does: cells beyond it would only
    // cost time. The cells keep their places on the grid.
    const int cellsX = CellsUpTo(geometry.max.x - start.x, config);
    const int cellsZ = CellsUpTo(geometry.max.z - start.y, config);
    config.width = cellsX + config.borderSize * 2;
    config.height = cellsZ + config.borderSize * 2;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    config.bmin[0] = start.x - border;
    // Just under a whole number of cells below the lowest ground, so that ground at a whole
    // number of cells above it is not rounded up a cell.
    config.bmin[1] = geometry.min.y - 1.0f + config.ch * 0.01f;
    config.bmin[2] = start.y - border;
    config.bmax[0] = config.bmin[0] + static_cast<float>(config.width) * config.cs;
    config.bmax[1] = geometry.max.y + settings.agentHeight;
    config.bmax[2] = config.bmin[2] + static_cast<float>(config.height) * config.cs;
    return config;
}

bool Overlaps(const float* a, const float* b, const float* c, const rcConfig& config) {
    const float minX = std::fmin(a[0], std::fmin(b[0], c[0]));
    const float maxX = std::fmax(a[0], std::fmax(b[0], c[0]));
    const float minZ = std::fmin(a[2], std::fmin(b[2], c[2]));
    const float maxZ = std::fmax(a[2], std::fmax(b[2], c[2]));
    return maxX >= config.bmin[0] && minX <= config.bmax[0] && maxZ >= config.bmin[2] &&
           minZ <= config.bmax[2];
}

// The range of x that a triangle covers within the strip of z from `z0` to `z1`: its corners in
// the strip and its edges' crossings of the strip's sides. Empty (min > max) when it misses.
glm::vec2 CoverInStrip(const float* const corners[3], float z0, float z1) {
    glm::vec2 range(INFINITY, -INFINITY);
    for (int i = 0; i < 3; ++i) {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 3];
        if (a[2] >= z0 && a[2] <= z1) range = {std::fmin(range.x, a[0]), std::fmax(range.y, a[0])};
        for (const float side : {z0, z1}) {
            if ((a[2] - side) * (b[2] - side) >= 0.0f) continue;
            const float x = a[0] + (b[0] - a[0]) * (side - a[2]) / (b[2] - a[2]);
            range = {std::fmin(range.x, x), std::fmax(range.y, x)};
        }
    }
    return range;
}

// A level triangle (a box's flat top: the road, the yard) goes into the cells it covers as one
// span each, at its height: the spans Recast's rasteriser gives it (but for the tile's outermost
// border cells, which the mesh leaves out), without clipping the triangle to every cell in turn,
// which was a quarter of a build.
bool RasterizeLevel(rcContext& context, const float* const corners[3], unsigned char area,
                    const rcConfig& config, rcHeightfield& field) {
    const float height = corners[0][1] - config.bmin[1];
    if (height < 0.0f || height > config.bmax[1] - config.bmin[1]) return true;
    const int bottom =
        std::min(static_cast<int>(std::floor(height / config.ch)), RC_SPAN_MAX_HEIGHT);
    const int top =
        std::clamp(static_cast<int>(std::ceil(height / config.ch)), bottom + 1, RC_SPAN_MAX_HEIGHT);
    const auto cell = [&config](float coordinate, int axis) {
        return static_cast<int>(std::floor((coordinate - config.bmin[axis]) / config.cs));
    };
    const float minZ = std::fmin(corners[0][2], std::fmin(corners[1][2], corners[2][2]));
    const float maxZ = std::fmax(corners[0][2], std::fmax(corners[1][2], corners[2][2]));
    const int lastRow = std::min(config.height - 1, cell(maxZ, 2));
    for (int row = std::max(0, cell(minZ, 2)); row <= lastRow; ++row) {
        const float z0 = config.bmin[2] + static_cast<float>(row) * config.cs;
        const glm::vec2 cover = CoverInStrip(corners, z0, z0 + config.cs);
        if (cover.x > cover.y) continue;
        const int last = std::min(config.width - 1, cell(cover.y, 0));
        for (int column = std::max(0, cell(cover.x, 0)); column <= last; ++column) {
            if (!rcAddSpan(&context, field, column, row, static_cast<unsigned short>(bottom),
                           static_cast<unsigned short>(top), area, config.walkableClimb)) {
                return false;
            }
        }
    }
    return true;
}

bool Rasterize(rcContext& context, const NavGeometry& geometry, const rcConfig& config,
               rcHeightfield& field) {
    const float* vertices = geometry.vertices.data();
    for (size_t i = 0; i < geometry.triangles.size(); i += 3) {
        const float* a = vertices + geometry.triangles[i] * 3;
        const float* b = vertices + geometry.triangles[i + 1] * 3;
        const float* c = vertices + geometry.triangles[i + 2] * 3;
        if (!Overlaps(a, b, c, config)) continue;
        unsigned char area = 0;
        const int corners[3] = {0, 1, 2};
        const float triangle[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
        rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, triangle, 3, corners, 1,
                                &area);
        const float* const points[3] = {a, b, c};
        const bool level = a[1] == b[1] && b[1] == c[1];
        if (level ? !RasterizeLevel(context, points, area, config, field)
                  : !rcRasterizeTriangle(&context, a, b, c, area, field, config.walkableClimb)) {
            return false;
        }
    }
    return true;
}

void CarveObstacles(rcContext& context, const NavGeometry& geometry, const rcConfig& config,
                    float maxClimb, rcCompactHeightfield& field) {
    for (const NavObstacle& obstacle : geometry.obstacles) {
        if (obstacle.max.x < config.bmin[0] || obstacle.min.x > config.bmax[0] ||
            obstacle.max.y < config.bmin[2] || obstacle.min.y > config.bmax[2]) {
            continue;
        }
        // Ground a little below the obstacle's base is what it stands on.
        rcMarkConvexPolyArea(&context, obstacle.footprint.data(),
                             static_cast<int>(obstacle.footprint.size() / 3),
                             obstacle.bottom - maxClimb, obstacle.top, RC_NULL_AREA, field);
    }
}

// Without a detail mesh: the ground is made of flat box tops, whose polygons' own corners give
// its height exactly, and Detour triangulates the polygons itself.
TileData ToDetour(rcPolyMesh& mesh, const rcConfig& config, const NavMeshSettings& settings,
                  glm::ivec2 tile) {
    for (int i = 0; i < mesh.npolys; ++i) {
        if (mesh.areas[i] != RC_NULL_AREA) mesh.flags[i] = WalkFlag;
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    params.tileX = tile.x;
    params.tileY = tile.y;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    TileData data;
    if (!dtCreateNavMeshData(&params, &data.bytes, &data.size)) return {};
    data.polygons = mesh.npolys;
    return data;
}

}  // namespace

TileData BuildRecastTile(const NavGeometry& geometry, const NavMeshSettings& settings,
                         glm::ivec2 tile, glm::vec2 origin) {
    const rcConfig config = TileConfig(geometry, settings, tile, origin);
    rcContext context(false);

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch) ||
        !Rasterize(context, geometry, config, *solid)) {
        return {};
    }
    // Only flat box tops are rasterised: no ledges or low hanging steps to filter, only ground
    // with too little room above it.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        return {};
    }
    solid.reset();
    if (compact->spanCount == 0) return {};
    // Obstacles first, so that eroding by the agent's radius keeps agents off them too.
    CarveObstacles(context, geometry, config, settings.maxClimb, *compact);
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildRegionsMonotone(&context, *compact, config.borderSize, config.minRegionArea,
                                config.mergeRegionArea)) {
        return {};
    }

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return {};
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh) ||
        mesh->npolys == 0) {
        return {};
    }
    return ToDetour(*mesh, config, settings, tile);
}

}  // namespace engine
