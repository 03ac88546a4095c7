#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "train/Levels/ChunkPath.h"

#include <glm/glm.hpp>

#include <memory>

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

    Chunk(const Settings& settings, const Links& links);

    const Settings settings;
    const Links links;

    float Length() const { return settings.length; }
    glm::vec3 GetPoint(float t) const;
    // The sample parameter i / 100 nearest to fromPoint; the first sample wins a tie.
    float GetCurrentProgress(glm::vec3 fromPoint) const;
    // Authoring: the length of the 100-segment polyline along the curve.
    float CalculateLength() const;
    ChunkPath::Points CurrentPoints() const;

    // The chunk placed after this one; null until the generator has placed it.
    Chunk* NextChunk() const { return _nextChunk.Get(); }
    void SetNextChunk(Chunk& next);
    // What riders hold on to, so that they can go on once the piece is removed.
    std::shared_ptr<const ChunkPath> Path() const { return _path; }

protected:
    // When the piece is removed: its path keeps the curve for the riders still on it.
    void Destroyed() override;

private:
    engine::Handle<Chunk> _nextChunk;
    std::shared_ptr<ChunkPath> _path;
};

}  // namespace Scripts::Levels
