#include "engine/ui/UiPlacement.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiPlacement UiPlacement::OfCanvas(const Canvas& canvas) {
    return UiPlacement(Rect{glm::vec2(0.0f), canvas.Size()}, glm::vec2(0.0f),
                       glm::vec2(canvas.ScaleFactor()));
}

UiPlacement UiPlacement::Child(const UiRect& rect) const {
    const glm::vec2 parentSize = _rect.Size();
    const glm::vec2 anchorLow = _rect.min + rect.AnchorMin() * parentSize;
    const glm::vec2 anchorHigh = _rect.min + rect.AnchorMax() * parentSize;
    const glm::vec2 size = anchorHigh - anchorLow + rect.SizeDelta();
    const glm::vec2 pivot =
        anchorLow + (anchorHigh - anchorLow) * rect.Pivot() + rect.AnchoredPosition();
    const glm::vec2 localScale = glm::vec2(rect.GetTransform().LocalScale());
    return UiPlacement(Rect{-rect.Pivot() * size, (glm::vec2(1.0f) - rect.Pivot()) * size},
                       _offset + _scale * pivot, _scale * localScale);
}

Rect UiPlacement::ScreenRect() const {
    // A negative scale mirrors the rectangle; the screen rect keeps min below max.
    const glm::vec2 a = _offset + _scale * _rect.min;
    const glm::vec2 b = _offset + _scale * _rect.max;
    return Rect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
