/*
 * Owns the path of one track piece and supplies what that path lacks: the link to the next piece
 * and the final points on removal. Curve queries go to the path, which reads this chunk's points
 * while the chunk exists.
 */
#include "train/Levels/Chunk.h"

#include "engine/core/Transform.h"
#include "train/Train/Bezier.h"

namespace Scripts::Levels {

Chunk::Chunk(const Settings& settings, const Links& links)
    : settings(settings),
      links(links),
      _path(std::make_shared<ChunkPath>(*this, settings.length)) {}

ChunkPath::Points Chunk::CurrentPoints() const {
    return {links.startPosition->Position(), links.bezierPoint2->Position(),
            links.finishPosition->Position()};
}

glm::vec3 Chunk::GetPoint(float t) const {
    return _path->GetPoint(t);
}

float Chunk::GetCurrentProgress(glm::vec3 fromPoint) const {
    return _path->GetCurrentProgress(fromPoint);
}

float Chunk::CalculateLength() const {
    const ChunkPath::Points points = CurrentPoints();
    return Train::Bezier::Length(points[0], points[1], points[2], SegmentsCount);
}

void Chunk::SetNextChunk(Chunk& next) {
    _nextChunk = next;
    // Each path owns the following one and never the previous, so no ownership cycle forms.
    _path->_next = next._path;
}

void Chunk::Destroyed() {
    _path->_kept = CurrentPoints();
}

}  // namespace Scripts::Levels
