#include "train/Levels/Chunk.h"

#include "engine/core/Transform.h"
#include "train/Train/Bezier.h"

namespace Scripts::Levels {

glm::vec3 Chunk::GetPoint(float t) const {
    return Train::Bezier::GetPoint(links.startPosition->Position(), links.bezierPoint2->Position(),
                                   links.finishPosition->Position(), t);
}

float Chunk::GetCurrentProgress(glm::vec3 fromPoint) const {
    float best = 1e9f;
    float result = 0.0f;
    for (int i = 0; i <= SegmentsCount; ++i) {
        const float t = static_cast<float>(i) / SegmentsCount;
        const float distance = glm::distance(fromPoint, GetPoint(t));
        if (distance < best) {
            best = distance;
            result = t;
        }
    }
    return result;
}

float Chunk::CalculateLength() const {
    glm::vec3 previous = links.startPosition->Position();
    float sum = 0.0f;
    for (int i = 1; i <= SegmentsCount; ++i) {
        const glm::vec3 point = GetPoint(static_cast<float>(i) / SegmentsCount);
        sum += glm::distance(previous, point);
        previous = point;
    }
    return sum;
}

}  // namespace Scripts::Levels
