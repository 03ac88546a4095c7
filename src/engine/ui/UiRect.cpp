/*
 * Answers where a rect lies by laying out its chain of ancestors afresh on every call, so no
 * cached layout can go stale. PlacementOf climbs to the nearest canvas, then applies each UiRect
 * on the way back down. The size and screen queries read its result, and SetScreenPoint runs the
 * last step backwards to find an anchored position.
 */
#include "engine/ui/UiRect.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiPlacement.h"
#include "engine/util/Log.h"

#include <cmath>

namespace engine {

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
}

std::optional<UiPlacement> UiRect::ParentPlacement() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? PlacementOf(parent->Object()) : std::nullopt;
}

// Exact types, as both classes are final: the walk runs for every ancestor of every look-up.
std::optional<UiPlacement> UiRect::PlacementOf(const SceneObject& object) {
    // Tested before the parent and the object's own UiRect, so a canvas ends the climb and fills
    // its own rectangle even when nested.
    if (const Canvas* canvas = ExactComponent<Canvas>(object))
        return UiPlacement::OfCanvas(*canvas);
    const Transform* parent = object.GetTransform().Parent();
    if (parent == nullptr) return std::nullopt;
    std::optional<UiPlacement> placement = PlacementOf(parent->Object());
    if (!placement) return std::nullopt;
    if (const UiRect* rect = ExactComponent<UiRect>(object)) return placement->Child(*rect);
    return placement;
}

glm::vec2 UiRect::Size() const {
    const std::optional<UiPlacement> placement = PlacementOf(GetObject());
    return placement ? placement->LocalRect().Size() : glm::vec2(0.0f);
}

Rect UiRect::ScreenRect() const {
    return ScreenRectOf(GetObject()).value_or(Rect{});
}

glm::vec2 UiRect::ScreenPoint() const {
    const std::optional<UiPlacement> placement = PlacementOf(GetObject());
    return placement ? placement->ScreenPivot() : glm::vec2(0.0f);
}

void UiRect::SetScreenPoint(glm::vec2 screenPoint) {
    const std::optional<UiPlacement> parent = ParentPlacement();
    // The parent's units are needed because the anchored position is measured in them, not in this
    // rect's own.
    const glm::vec2 local = parent ? parent->ToLocal(screenPoint) : glm::vec2(0.0f);
    if (!parent || !std::isfinite(local.x) || !std::isfinite(local.y)) {
        Log::Error(
            "UI rect '{}' cannot be placed at a screen point: it is not laid out under a "
            "canvas of some size",
            GetObject().Name());
        return;
    }
    // Inverts the pivot sum in UiPlacement::Child: a target at 130 with the anchor point at 100
    // stores 30.
    _anchoredPosition = local - parent->AnchorPoint(*this);
}

bool UiRect::SetWorldPoint(const Camera& camera, glm::vec3 worldPoint) {
    const glm::vec3 screen = camera.WorldToScreenPoint(worldPoint);
    // Written as a negation so that a NaN depth is refused too.
    if (!(screen.z > 0.0f)) return false;
    SetScreenPoint(glm::vec2(screen));
    return true;
}

std::optional<Rect> UiRect::ScreenRectOf(const SceneObject& object) {
    const std::optional<UiPlacement> placement = PlacementOf(object);
    if (!placement) return std::nullopt;
    return placement->ScreenRect();
}

}  // namespace engine
