#include "engine/nav/NavGeometry.h"

#include "engine/nav/NavMeshSource.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The top face of a box by the corner indices of NavMeshSource::WorldCorners (bit 0: +x, bit 1:
// +y, bit 2: +z), as two triangles wound counter-clockwise seen from above. Only the top is
// ground; the other faces would add spans under it that cost time and walk nowhere.
constexpr std::array<std::array<int, 3>, 2> TopTriangles{{{2, 6, 7}, {2, 7, 3}}};

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points on the ground plane, by the monotone chain.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t count = 0;
    for (size_t pass = 0; pass < 2; ++pass) {
        const size_t floor = count;
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 p = pass == 0 ? points[i] : points[points.size() - 1 - i];
            while (count >= floor + 2 && Cross(hull[count - 2], hull[count - 1], p) <= 0.0f) {
                --count;
            }
            hull[count++] = p;
        }
        --count;  // the last point starts the other chain
    }
    hull.resize(count);
    return hull;
}

void AddWalkable(NavGeometry& geometry, const std::array<glm::vec3, 8>& corners) {
    const int first = static_cast<int>(geometry.vertices.size() / 3);
    for (const glm::vec3& corner : corners) {
        geometry.vertices.insert(geometry.vertices.end(), {corner.x, corner.y, corner.z});
    }
    for (const std::array<int, 3>& triangle : TopTriangles) {
        for (int corner : triangle) geometry.triangles.push_back(first + corner);
    }
}

void AddObstacle(NavGeometry& geometry, const std::array<glm::vec3, 8>& corners) {
    std::vector<glm::vec2> ground;
    NavObstacle obstacle{{},
                         glm::vec2(corners[0].x, corners[0].z),
                         glm::vec2(corners[0].x, corners[0].z),
                         corners[0].y,
                         corners[0].y};
    for (const glm::vec3& corner : corners) {
        ground.emplace_back(corner.x, corner.z);
        obstacle.min = glm::min(obstacle.min, ground.back());
        obstacle.max = glm::max(obstacle.max, ground.back());
        obstacle.bottom = std::min(obstacle.bottom, corner.y);
        obstacle.top = std::max(obstacle.top, corner.y);
    }
    for (glm::vec2 point : Hull(std::move(ground))) {
        obstacle.footprint.insert(obstacle.footprint.end(), {point.x, obstacle.bottom, point.y});
    }
    if (obstacle.footprint.size() >= 9) geometry.obstacles.push_back(std::move(obstacle));
}

}  // namespace

NavGeometry NavGeometry::Collect(const std::vector<NavMeshSource*>& sources) {
    NavGeometry geometry;
    for (const NavMeshSource* source : sources) {
        const std::array<glm::vec3, 8> corners = source->WorldCorners();
        if (source->Area() == NavArea::Walkable) {
            AddWalkable(geometry, corners);
        } else {
            AddObstacle(geometry, corners);
        }
    }
    for (size_t i = 0; i < geometry.vertices.size(); i += 3) {
        const glm::vec3 vertex(geometry.vertices[i], geometry.vertices[i + 1],
                               geometry.vertices[i + 2]);
        geometry.min = i == 0 ? vertex : glm::min(geometry.min, vertex);
        geometry.max = i == 0 ? vertex : glm::max(geometry.max, vertex);
    }
    return geometry;
}

}  // namespace engine
