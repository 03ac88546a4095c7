/*
 * Answers curve queries for riders, choosing the source of the three points anew on each call, so
 * a rider needs no special handling when the piece goes.
 */
#include "train/Levels/ChunkPath.h"

#include "train/Levels/Chunk.h"
#include "train/Train/Bezier.h"

namespace Scripts::Levels {

ChunkPath::Points ChunkPath::CurrentPoints() const {
    const Chunk* chunk = _chunk.Get();
    // The handle gives null after removal; Chunk::Destroyed fills _kept for that case.
    return chunk != nullptr ? chunk->CurrentPoints() : _kept;
}

glm::vec3 ChunkPath::GetPoint(float t) const {
    const Points points = CurrentPoints();
    return Train::Bezier::GetPoint(points[0], points[1], points[2], t);
}

float ChunkPath::GetCurrentProgress(glm::vec3 fromPoint) const {
    const Points points = CurrentPoints();
    return Train::Bezier::NearestSample(points[0], points[1], points[2], fromPoint,
                                        Chunk::SegmentsCount);
}

}  // namespace Scripts::Levels
