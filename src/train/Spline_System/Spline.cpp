/*
 * Evaluates positions along the anchor chain and finds distances and lengths by sampling it every
 * StepSize. All of this depends on the stored length, which must be measured again when the
 * anchors change.
 */
#include "train/Spline_System/Spline.h"

#include "train/Train/Bezier.h"

#include <stdexcept>

namespace Scripts::Spline_System {

glm::vec3 Spline::GetPositionAt(float distance) const {
    const auto segments = static_cast<float>(_anchorList.size()) - 1.0f;
    // With 4 anchors, a length of 30 and a distance of 15, u is 15 / 30 * 3 = 1.5: halfway along
    // segment 1.
    const float u = distance / _splineLength * segments;
    // Also refuses NaN, from an unmeasured length.
    if (!(u >= 0.0f && u < segments)) throw std::out_of_range("distance");
    const auto i = static_cast<size_t>(u);
    const Anchor& from = _anchorList[i];
    return Train::Bezier::GetPoint(from.position, from.handlePosition, _anchorList[i + 1].position,
                                   u - static_cast<float>(i));
}

float Spline::GetCurrentProgress(glm::vec3 fromPoint) const {
    float best = 1e9f;
    float result = 0.0f;
    for (float d = 0.0f; d < _splineLength; d += StepSize) {
        const float distance = glm::distance(fromPoint, GetPositionAt(d));
        if (distance <= best) {
            best = distance;
            result = d;
        }
    }
    return result;
}

float Spline::GetSplineLength() const {
    // Needs at least one anchor. The stored length serves only to place the samples; while it is
    // 0, the result is the straight distance between the end anchors.
    glm::vec3 previous = _anchorList.front().position;
    float sum = 0.0f;
    for (float d = StepSize; d < _splineLength; d += StepSize) {
        const glm::vec3 point = GetPositionAt(d);
        sum += glm::distance(point, previous);
        previous = point;
    }
    return sum + glm::distance(previous, _anchorList.back().position);
}

void Spline::RemoveFirstChunkAnchors() {
    _anchorList.erase(_anchorList.begin());
    _splineLength = GetSplineLength();
    // Raised after the measurement, so subscribers read the new length.
    OnLengthChanged.Raise();
}

}  // namespace Scripts::Spline_System
