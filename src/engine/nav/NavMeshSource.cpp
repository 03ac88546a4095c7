/*
 * Describes a box in its object's local space and reports changes to the scene's navigation mesh.
 * The setters only mark the mesh for a rebuild.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void NavMeshSource::SetArea(NavArea area) {
    _area = area;
    Changed();
}

void NavMeshSource::SetCenter(glm::vec3 center) {
    _center = center;
    Changed();
}

void NavMeshSource::SetSize(glm::vec3 size) {
    // Checks all three axes before assigning, so a refused size leaves the old box whole; zero is
    // accepted.
    for (int axis = 0; axis < 3; ++axis) {
        if (!(size[axis] >= 0.0f) || !std::isfinite(size[axis])) {
            throw std::invalid_argument("size");
        }
    }
    _size = size;
    Changed();
}

std::array<glm::vec3, 8> NavMeshSource::WorldCorners() const {
    std::array<glm::vec3, 8> corners{};
    const glm::vec3 half = _size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of `i` picks the side on one axis: 5 is binary 101, giving (+1, -1, +1).
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                             (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<size_t>(i)] = GetTransform().TransformPoint(_center + sign * half);
    }
    return corners;
}

void NavMeshSource::Activated() {
    GetScene().Navigation().Add(*this);
}

void NavMeshSource::Deactivated() {
    GetScene().Navigation().Remove(*this);
}

void NavMeshSource::Changed() {
    // A source that is not active needs no rebuild for an edit, as Activated adds it to the mesh
    // later.
    if (IsActiveAndEnabled()) GetScene().Navigation().SourceChanged();
}

}  // namespace engine
