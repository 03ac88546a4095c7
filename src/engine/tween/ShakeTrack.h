#pragma once

#include "engine/tween/TweenTrack.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

struct ShakeShape {
    float duration = 1.0f;
    // The largest offset from the start, on every axis at once.
    float strength = 1.0f;
    // Shakes a second.
    int vibrato = 10;
    // The most, in degrees, by which a shake turns away from straight back through the start.
    float randomness = 90.0f;
    // Offsets rounded to whole units.
    bool snapping = false;
    // Strength falling linearly to nothing over the pass.
    bool fadeOut = true;
};

// Shakes a point around where it was at the start: one random offset per shake, met in turn
// along straight lines, the last one the start itself.
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
               const ShakeShape& shape);

    void Capture() override;
    void Apply(float t) override;

private:
    void DrawOffsets();

    std::function<glm::vec3()> _get;
    std::function<void(glm::vec3)> _set;
    ShakeShape _shape;
    glm::vec3 _start{0.0f};
    // Zero first and last; drawn at the start, so that a rewind or a yoyo retraces them.
    std::vector<glm::vec3> _offsets;
};

}  // namespace engine
