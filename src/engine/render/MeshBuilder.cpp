#include "engine/render/MeshBuilder.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Below this squared length a cross product means the corners lie on one line.
constexpr float DegenerateArea = 1e-20f;

bool HasNoArea(glm::vec3 cross) {
    return glm::dot(cross, cross) <= DegenerateArea;
}

}  // namespace

void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (HasNoArea(normal)) return;
    const glm::vec3 unit = glm::normalize(normal);
    _indices.push_back(AddVertex(a, unit));
    _indices.push_back(AddVertex(b, unit));
    _indices.push_back(AddVertex(c, unit));
}

void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The diagonals give one normal for both halves, also when the quad is slightly bent.
    const glm::vec3 normal = glm::cross(c - a, d - b);
    if (HasNoArea(normal)) return;
    const glm::vec3 unit = glm::normalize(normal);
    const bool firstHalf = !HasNoArea(glm::cross(b - a, c - a));
    const bool secondHalf = !HasNoArea(glm::cross(c - a, d - a));
    if (firstHalf && secondHalf) {
        const std::uint32_t first = AddVertex(a, unit);
        AddVertex(b, unit);
        AddVertex(c, unit);
        AddVertex(d, unit);
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            _indices.push_back(first + corner);
        }
        return;
    }
    // A quad with a collapsed edge, such as one at a sphere's pole, is a triangle.
    const std::array<glm::vec3, 3> half =
        firstHalf ? std::array<glm::vec3, 3>{a, b, c} : std::array<glm::vec3, 3>{a, c, d};
    for (const glm::vec3 corner : half) _indices.push_back(AddVertex(corner, unit));
}

void MeshBuilder::BeginSubMesh() {
    _subMeshStarts.push_back(static_cast<std::uint32_t>(_indices.size()));
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
    std::vector<Mesh::SubMesh> subMeshes;
    if (!_subMeshStarts.empty()) {
        std::uint32_t first = 0;
        for (const std::uint32_t start : std::exchange(_subMeshStarts, {})) {
            subMeshes.push_back({first, start - first});
            first = start;
        }
        subMeshes.push_back({first, static_cast<std::uint32_t>(_indices.size()) - first});
    }
    return std::make_shared<const Mesh>(std::exchange(_positions, {}), std::exchange(_normals, {}),
                                        std::exchange(_indices, {}), std::move(subMeshes));
}

std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    _positions.push_back(position);
    _normals.push_back(normal);
    return static_cast<std::uint32_t>(_positions.size() - 1);
}

}  // namespace engine
