#include "train/Levels/Chunk.h"

#include "engine/core/Transform.h"
#include "train/Train/Bezier.h"

namespace Scripts::Levels {

glm::vec3 Chunk::GetPoint(float t) const {
    return Train::Bezier::GetPoint(links.startPosition->Position(), links.bezierPoint2->Position(),
                                   links.finishPosition->Position(), t);
}

float Chunk::GetCurrentProgress(glm::vec3 fromPoint) const {
    return Train::Bezier::NearestSample(links.startPosition->Position(),
                                        links.bezierPoint2->Position(),
                                        links.finishPosition->Position(), fromPoint, SegmentsCount);
}

float Chunk::CalculateLength() const {
    return Train::Bezier::Length(links.startPosition->Position(), links.bezierPoint2->Position(),
                                 links.finishPosition->Position(), SegmentsCount);
}

}  // namespace Scripts::Levels
