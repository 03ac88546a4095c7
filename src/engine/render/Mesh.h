#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Triangles with one normal per vertex, ready to upload. Primitives keep the vertices of each
// flat face to themselves, so the face normal shades it flat. Triangles wind so that
// cross(b - a, c - a) points out of the surface. Immutable once built: views share it through
// std::shared_ptr<const Mesh>, so the renderer can draw every view of one mesh in one batch.
// The triangles fall into sub-meshes, runs of the index list that each take a material slot of
// the views (a body and its face in two colours).
class Mesh final {
public:
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool operator==(const SubMesh&) const = default;
    };

    // Throws std::invalid_argument when the arrays disagree in size, when an index is out of
    // range or the index count is not a multiple of three, when a value is not finite, or when
    // a sub-mesh does not hold whole triangles of the index list. Without sub-meshes the whole
    // list is one.
    Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
         std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes = {});

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    size_t VertexCount() const { return _positions.size(); }
    size_t TriangleCount() const { return _indices.size() / 3; }
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }

    // The axis-aligned box around every vertex, in the mesh's own space; zero when empty.
    glm::vec3 BoundsMin() const { return _boundsMin; }
    glm::vec3 BoundsMax() const { return _boundsMax; }

private:
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

}  // namespace engine
