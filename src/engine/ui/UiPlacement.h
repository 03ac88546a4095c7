#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class UiRect;

// Where a laid-out object's rectangle lies: the rectangle in the object's own units, and the
// map from those units to screen pixels. Placements are made top-down, from a canvas through
// the rects below it.
class UiPlacement final {
public:
    // The whole canvas, in canvas units.
    static UiPlacement OfCanvas(const Canvas& canvas);
    // A rect laid out inside this placement's rectangle; its own units have the pivot at the
    // origin and carry its object's local scale.
    UiPlacement Child(const UiRect& rect) const;

    const Rect& LocalRect() const { return _rect; }
    Rect ScreenRect() const;

private:
    UiPlacement(Rect rect, glm::vec2 offset, glm::vec2 scale)
        : _rect(rect), _offset(offset), _scale(scale) {}

    Rect _rect;
    // screen = offset + scale * local
    glm::vec2 _offset;
    glm::vec2 _scale;
};

}  // namespace engine
