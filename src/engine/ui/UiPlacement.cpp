/*
 * Lays out rectangles from the top down and maps between their units and the screen. OfCanvas
 * makes the root placement and Child derives each further one from its parent, so a parent's
 * offset, scale and angle are already final when a child uses them. ToScreen scales, turns, then
 * offsets; ToLocal undoes these in reverse order.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace engine {
namespace {

// Most widgets are not turned: they skip the trigonometry.
glm::vec2 Turned(glm::vec2 v, float angle) {
    if (angle == 0.0f) return v;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The turn of a rotation about the screen's normal: where it takes the local x axis.
float ScreenAngleOf(glm::quat rotation) {
    if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return 0.0f;
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

}  // namespace

UiPlacement UiPlacement::OfCanvas(const Canvas& canvas) {
    return UiPlacement(Rect{glm::vec2(0.0f), canvas.Size()}, glm::vec2(0.0f),
                       glm::vec2(canvas.ScaleFactor()), 0.0f);
}

glm::vec2 UiPlacement::AnchorPoint(const UiRect& rect) const {
    const glm::vec2 anchorLow = _rect.min + rect.AnchorMin() * _rect.Size();
    // With anchors 0 and 1 across a parent 200 wide from 0, a pivot of 0.25 gives 50; with equal
    // anchors the pivot has no effect here.
    const glm::vec2 anchorHigh = _rect.min + rect.AnchorMax() * _rect.Size();
    return anchorLow + (anchorHigh - anchorLow) * rect.Pivot();
}

UiPlacement UiPlacement::Child(const UiRect& rect) const {
    const glm::vec2 stretched = (rect.AnchorMax() - rect.AnchorMin()) * _rect.Size();
    const glm::vec2 size = stretched + rect.SizeDelta();
    const glm::vec2 pivot = AnchorPoint(rect) + rect.AnchoredPosition();
    const Transform& transform = rect.GetTransform();
    const glm::vec2 localScale = glm::vec2(transform.LocalScale());
    // The parent's full map places the pivot, while the rectangle stays in the child's own units
    // around it: size 100 with pivot 0.5 spans -50 to 50.
    return UiPlacement(Rect{-rect.Pivot() * size, (glm::vec2(1.0f) - rect.Pivot()) * size},
                       ToScreen(pivot), _scale * localScale,
                       _angle + ScreenAngleOf(transform.LocalRotation()));
}

glm::vec2 UiPlacement::ToScreen(glm::vec2 local) const {
    return _offset + Turned(_scale * local, _angle);
}

glm::vec2 UiPlacement::ToLocal(glm::vec2 screen) const {
    // A zero scale gives a result that is not finite, which callers have to check for.
    return Turned(screen - _offset, -_angle) / _scale;
}

Rect UiPlacement::UnturnedScreenRect() const {
    // A negative scale mirrors the rectangle; the screen rect keeps min below max.
    const glm::vec2 a = _offset + _scale * _rect.min;
    const glm::vec2 b = _offset + _scale * _rect.max;
    return Rect{glm::min(a, b), glm::max(a, b)};
}

std::array<glm::vec2, 4> UiPlacement::ScreenCorners() const {
    return {ToScreen(_rect.min), ToScreen({_rect.max.x, _rect.min.y}), ToScreen(_rect.max),
            ToScreen({_rect.min.x, _rect.max.y})};
}

Rect UiPlacement::ScreenRect() const {
    if (_angle == 0.0f) return UnturnedScreenRect();
    const std::array<glm::vec2, 4> corners = ScreenCorners();
    // Starts from a corner, as an empty box would pull the origin in.
    Rect box{corners[0], corners[0]};
    for (const glm::vec2 corner : corners) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
    }
    return box;
}

bool UiPlacement::Contains(glm::vec2 screenPoint) const {
    // Turning the point back about the pivot lets an axis-aligned test stand in for one against
    // the turned rectangle.
    const glm::vec2 unturned = _offset + Turned(screenPoint - _offset, -_angle);
    return UnturnedScreenRect().Contains(unturned);
}

}  // namespace engine
