#pragma once

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace Scripts::Levels {

class Chunk;

// A chunk's curve as its riders know it. While the chunk exists it is the chunk's own curve, read
// from its points where they stand; once the generator has removed the piece, it is the curve
// the piece had then. So a rider still on a removed piece (a zombie the sped-up train has
// outrun) goes on along the line it was on and on to the pieces after it, instead of stopping
// for good behind the train: the pieces ahead are linked before any piece is removed.
class ChunkPath final {
public:
    using Points = std::array<glm::vec3, 3>;  // start, control point, finish

    ChunkPath(Chunk& chunk, float length) : _chunk(chunk), _length(length) {}

    // The chunk while it exists, else null.
    Chunk* LiveChunk() const { return _chunk.Get(); }
    float Length() const { return _length; }
    // The path of the chunk placed after this one; null until it exists.
    const std::shared_ptr<const ChunkPath>& Next() const { return _next; }

    glm::vec3 GetPoint(float t) const;
    // The sample parameter i / 100 nearest to fromPoint; the first sample wins a tie.
    float GetCurrentProgress(glm::vec3 fromPoint) const;

private:
    friend class Chunk;

    Points CurrentPoints() const;

    engine::Handle<Chunk> _chunk;
    float _length;
    Points _kept{};  // the points when the chunk was removed
    std::shared_ptr<const ChunkPath> _next;
};

}  // namespace Scripts::Levels
