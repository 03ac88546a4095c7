#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

// Which local value of a part a track moves.
enum class PartProperty {
    Position,
    // Given as Euler angles in degrees (Transform's convention), met along the shortest turn.
    Rotation,
    Scale,
};

struct PartKey {
    // Seconds from the clip's start, within its length.
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// One local value of one named part of the animated figure over a clip: keys met in turn along
// straight lines, held before the first and after the last. `part` is a child of the animator's
// object by name, or a path of names separated by '/'.
struct PartTrack {
    std::string part;
    PartProperty property = PartProperty::Rotation;
    std::vector<PartKey> keys;

    // Position or scale at a time in the clip; keys sorted by time, at least one.
    glm::vec3 SampleVector(float time) const;
    // Rotation at a time in the clip, from the keys' values turned into rotations, one per key.
    glm::quat SampleRotation(float time, const std::vector<glm::quat>& keyRotations) const;
};

}  // namespace engine
