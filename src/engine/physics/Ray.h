#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line from an origin. The direction is kept at unit length (zero stays zero, and such
// a ray meets nothing).
class Ray final {
public:
    Ray(glm::vec3 origin, glm::vec3 direction)
        : _origin(origin),
          _direction(glm::dot(direction, direction) > 0.0f ? glm::normalize(direction)
                                                           : glm::vec3(0.0f)) {}

    glm::vec3 Origin() const { return _origin; }
    glm::vec3 Direction() const { return _direction; }
    glm::vec3 GetPoint(float distance) const { return _origin + _direction * distance; }

private:
    glm::vec3 _origin;
    glm::vec3 _direction;
};

}  // namespace engine
