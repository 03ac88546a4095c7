#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Canvas;
class UiRect;

// Where a laid-out object's rectangle lies: the rectangle in the object's own units, and the
// map from those units to screen pixels: scaled, then turned counter-clockwise about the
// object's pivot (its local origin). Placements are made top-down, from a canvas through the
// rects below it; turns add up, scales multiply along the axes (a turned child of a parent
// scaled unevenly is not skewed).
class UiPlacement final {
public:
    // The whole canvas, in canvas units.
    static UiPlacement OfCanvas(const Canvas& canvas);
    // A rect laid out inside this placement's rectangle; its own units have the pivot at the
    // origin and carry its object's local scale and its turn about the screen's normal.
    UiPlacement Child(const UiRect& rect) const;
    // Where a rect laid out inside this one puts its pivot, in this placement's local units,
    // leaving out its anchored position.
    glm::vec2 AnchorPoint(const UiRect& rect) const;

    const Rect& LocalRect() const { return _rect; }
    // The axis-aligned box around the turned rectangle.
    Rect ScreenRect() const;
    // The rectangle as scaled and placed, before the turn about the pivot.
    Rect UnturnedScreenRect() const;
    // Radians, counter-clockwise on the screen.
    float Angle() const { return _angle; }
    // The pivot in screen pixels: the point the turn is about.
    glm::vec2 ScreenPivot() const { return _offset; }
    // The corners of the turned rectangle: bottom left, bottom right, top right, top left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Whether the point lies on the turned rectangle, edges included.
    bool Contains(glm::vec2 screenPoint) const;

    // Between this placement's local units and screen pixels.
    glm::vec2 ToScreen(glm::vec2 local) const;
    glm::vec2 ToLocal(glm::vec2 screen) const;

private:
    UiPlacement(Rect rect, glm::vec2 offset, glm::vec2 scale, float angle)
        : _rect(rect), _offset(offset), _scale(scale), _angle(angle) {}

    Rect _rect;
    // screen = offset + turn(angle) * (scale * local)
    glm::vec2 _offset;
    glm::vec2 _scale;
    float _angle;
};

}  // namespace engine
