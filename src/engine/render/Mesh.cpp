/*
 * Takes over the vertex and index lists, checks them, and then derives the bounds. Any failed
 * check throws from the constructor, so a mesh that exists has passed them all. Callers such as
 * MeshBatches can therefore use its sub-meshes and bounds without checking again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool AllFinite(const std::vector<glm::vec3>& values) {
    return std::all_of(values.begin(), values.end(), [](glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
}

}  // namespace

Mesh::Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
           std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes)
    : _positions(std::move(positions)),
      _normals(std::move(normals)),
      _indices(std::move(indices)),
      _subMeshes(std::move(subMeshes)) {
    if (_normals.size() != _positions.size()) {
        throw std::invalid_argument("Mesh: normals (" + std::to_string(_normals.size()) +
                                    ") and positions (" + std::to_string(_positions.size()) +
                                    ") differ in count");
    }
    if (_indices.size() % 3 != 0) {
        throw std::invalid_argument("Mesh: indices count " + std::to_string(_indices.size()) +
                                    " is not a multiple of 3");
    }
    // Indices count from 0, so with 3 vertices the index 2 is the last one accepted and 3 is
    // refused.
    const auto outOfRange = std::find_if(_indices.begin(), _indices.end(),
                                         [&](std::uint32_t i) { return i >= _positions.size(); });
    if (outOfRange != _indices.end()) {
        throw std::invalid_argument("Mesh: index " + std::to_string(*outOfRange) +
                                    " is beyond the " + std::to_string(_positions.size()) +
                                    " vertices");
    }
    if (!AllFinite(_positions) || !AllFinite(_normals)) {
        throw std::invalid_argument("Mesh: positions and normals must be finite");
    }
    // Gives every mesh at least one sub-mesh, even an empty one, which gets {0, 0}. MeshBatches
    // relies on this when it computes the last sub-mesh as size() - 1.
    if (_subMeshes.empty()) _subMeshes.push_back({0, static_cast<std::uint32_t>(_indices.size())});
    // The sum is taken in 64 bits because 32 would wrap: firstIndex 4294967295 plus indexCount 3
    // would become 2 and pass the range check.
    for (const SubMesh& sub : _subMeshes) {
        if (sub.firstIndex % 3 != 0 || sub.indexCount % 3 != 0 ||
            std::uint64_t(sub.firstIndex) + sub.indexCount > _indices.size()) {
            throw std::invalid_argument(
                "Mesh: sub-mesh from index " + std::to_string(sub.firstIndex) + " of " +
                std::to_string(sub.indexCount) + " indices is not whole triangles of the list");
        }
    }
    if (_positions.empty()) return;
    // The box starts from a real vertex instead of zero; otherwise a mesh lying away from its
    // origin would get bounds stretched to include the origin.
    _boundsMin = _boundsMax = _positions.front();
    for (const glm::vec3 position : _positions) {
        _boundsMin = glm::min(_boundsMin, position);
        _boundsMax = glm::max(_boundsMax, position);
    }
}

}  // namespace engine
