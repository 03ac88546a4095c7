#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>

namespace engine {

// Flat-shaded meshes of the basic shapes, centred on the origin with +Y up. Sizes are in
// world units. Throws std::invalid_argument naming the parameter for a size that is not a
// positive finite number, or for too few segments or points. Each call builds a new mesh:
// build one per template and share it, so that its views draw as one batch.
class Primitives final {
public:
    static std::shared_ptr<const Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // Lies in the XZ plane, facing +Y.
    static std::shared_ptr<const Mesh> Plane(glm::vec2 size = glm::vec2(1.0f));
    // Axis along Y; at least 3 segments around.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 1.0f,
                                                int segments = 16);
    // At least 3 segments around and 2 rings from pole to pole.
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 16,
                                              int rings = 8);
    // A flat band of the given width centred on the polyline through `points`, facing `up`:
    // a track, a trail or a beam. Corners are mitred so the band keeps its width. Repeated
    // points are skipped; at least two different points are needed.
    static std::shared_ptr<const Mesh> Ribbon(std::span<const glm::vec3> points, float width,
                                              glm::vec3 up = {0.0f, 1.0f, 0.0f});
};

}  // namespace engine
