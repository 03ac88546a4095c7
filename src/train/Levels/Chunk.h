#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Scripts::Levels {

// One track piece: a quadratic curve through three points of the piece, read at their current
// world positions so the curve moves with the placed piece.
class Chunk final : public engine::Component {
public:
    static constexpr int SegmentsCount = 100;

    struct Settings {
        float length{};  // authored; equals CalculateLength of the curve
    };
    struct Links {
        engine::Transform* startPosition = nullptr;
        engine::Transform* bezierPoint2 = nullptr;
        engine::Transform* finishPosition = nullptr;
    };

    Chunk(const Settings& settings, const Links& links) : settings(settings), links(links) {}

    const Settings settings;
    const Links links;
    engine::Handle<Chunk> nextChunk;  // set by the generator once the next piece exists

    float Length() const { return settings.length; }
    glm::vec3 GetPoint(float t) const;
    // The sample parameter i / 100 nearest to fromPoint; the first sample wins a tie.
    float GetCurrentProgress(glm::vec3 fromPoint) const;
    // Authoring: the length of the 100-segment polyline along the curve.
    float CalculateLength() const;
};

}  // namespace Scripts::Levels
