#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Collects flat faces into a mesh: every face gets vertices of its own carrying its normal.
// Corners go in the order that makes cross(b - a, c - a) point out of the face; a face of no
// area has no normal and is left out.
class MeshBuilder final {
public:
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // Corners in order around the edge; split into a b c and a c d.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

    // Faces added from now on form the next sub-mesh (drawn with the next material slot).
    void BeginSubMesh();

    // Hands over what was added; the builder is empty afterwards.
    std::shared_ptr<const Mesh> Build();

private:
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);

    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<std::uint32_t> _indices;
    // Where each sub-mesh after the first begins in the index list.
    std::vector<std::uint32_t> _subMeshStarts;
};

}  // namespace engine
