#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/Spline_System/Anchor.h"

#include <vector>

namespace Scripts::Spline_System {

// A chain of quadratic segments between anchors. Distances map to segments linearly, each
// segment taking an equal share of the measured length whatever its own length.
class Spline final : public engine::Component {
public:
    static constexpr float StepSize = 0.05f;

    engine::Event<Spline> OnLengthChanged;

    // Needs two anchors, a measured length and 0 <= distance < length; throws
    // std::out_of_range past the last segment.
    glm::vec3 GetPositionAt(float distance) const;
    // The distance of the sampled point nearest to fromPoint; the later sample wins a tie.
    float GetCurrentProgress(glm::vec3 fromPoint) const;
    void RemoveFirstChunkAnchors();

    std::vector<Anchor>& Anchors() { return _anchorList; }
    float Length() const { return _splineLength; }
    void MeasureLength() { _splineLength = GetSplineLength(); }

protected:
    void Created() override { _anchorList.push_back(Anchor{}); }

private:
    float GetSplineLength() const;

    std::vector<Anchor> _anchorList;
    float _splineLength = 0.0f;
};

}  // namespace Scripts::Spline_System
