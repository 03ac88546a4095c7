#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class Camera;

// The rectangle of a widget, laid out in canvas units inside the rectangle of the nearest
// UiRect or Canvas above it (plain objects in between are passed through). Anchors are
// fractions of the parent rectangle: equal anchors pin a point and the size delta is the size;
// apart they stretch, and the size delta is added to the stretched size. The pivot (fractions
// of this rectangle) is the point that sits at the anchors plus the anchored position. The
// object's local scale scales the rectangle and its children about the pivot, and its local
// rotation about the screen's normal (z) turns them about the pivot, counter-clockwise for a
// positive angle; the transform's position plays no part in the layout.
class UiRect final : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 delta) { _sizeDelta = delta; }

    // In canvas units, before scaling; zero outside a canvas.
    glm::vec2 Size() const;
    // In screen pixels, around the turned rectangle; empty at the origin outside a canvas.
    Rect ScreenRect() const;
    // The pivot in screen pixels; the origin outside a canvas.
    glm::vec2 ScreenPoint() const;
    // Moves the rect (its anchored position) so that its pivot sits at the screen point. Outside
    // a canvas, or under a rect scaled to nothing, it is logged as an error and nothing moves.
    void SetScreenPoint(glm::vec2 screenPoint);
    // Puts the pivot where the camera shows the world point; false, and nothing moves, for a
    // point behind the camera.
    bool SetWorldPoint(const Camera& camera, glm::vec3 worldPoint);

    // The screen rect of any object under a canvas: its own UiRect's, the whole canvas for the
    // canvas object, or else that of the nearest laid-out object above; none outside a canvas.
    static std::optional<Rect> ScreenRectOf(const SceneObject& object);

private:
    static std::optional<UiPlacement> PlacementOf(const SceneObject& object);
    std::optional<UiPlacement> ParentPlacement() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
