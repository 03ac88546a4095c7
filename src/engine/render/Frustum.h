#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

// The six planes around what a camera sees, taken from its view-projection matrix (depth -1 to
// 1), for leaving out what cannot show.
class Frustum final {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool MayShow(glm::vec3 centre, float radius) const;

private:
    // Each plane's normal points inward and is of unit length; w is its offset.
    std::array<glm::vec4, 6> _planes;
};

}  // namespace engine
