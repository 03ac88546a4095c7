/*
 * Keeps planes at unit normal, so that a ray's meeting distance is its origin's height over the
 * plane divided by its rate of approach.
 */
#include "engine/physics/Plane.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr float ParallelEpsilon = 1e-6f;

}  // namespace

Plane::Plane(glm::vec3 normal, float distance) : _normal(normal), _distance(distance) {
    const float length = glm::length(normal);
    if (!(length > 0.0f) || !std::isfinite(length)) throw std::invalid_argument("normal");
    _normal /= length;
    // The distance shrinks with the normal to keep the same plane: (0, 2, 0) with -4 becomes (0,
    // 1, 0) with -2, still y = 2.
    _distance /= length;
}

Plane Plane::Through(glm::vec3 normal, glm::vec3 point) {
    const Plane unit(normal, 0.0f);
    return Plane(unit._normal, -glm::dot(unit._normal, point));
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.Direction(), _normal);
    const float height = glm::dot(ray.Origin(), _normal) + _distance;
    if (std::abs(along) < ParallelEpsilon) {
        enter = 0.0f;
        return false;
    }
    enter = -height / along;
    return enter > 0.0f;
}

}  // namespace engine
