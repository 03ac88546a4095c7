#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class NavMeshSource;

// The footprint of an obstacle on the ground plane and the heights it spans.
struct NavObstacle {
    std::vector<float> footprint;  // convex, counter-clockwise (x, y, z) triples
    glm::vec2 min;                 // bounds of the footprint on x and z
    glm::vec2 max;
    float bottom;
    float top;
};

// The input of a navigation build, in world space: the triangles of the walkable boxes and the
// footprints of the obstacles.
struct NavGeometry {
    std::vector<float> vertices;  // (x, y, z) triples
    std::vector<int> triangles;   // vertex index triples
    std::vector<NavObstacle> obstacles;
    glm::vec3 min{0.0f};  // bounds of the walkable triangles
    glm::vec3 max{0.0f};

    static NavGeometry Collect(const std::vector<NavMeshSource*>& sources);
    bool Empty() const { return triangles.empty(); }
};

}  // namespace engine
