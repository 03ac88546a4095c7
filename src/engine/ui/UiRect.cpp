#include "engine/ui/UiRect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
}

std::optional<UiPlacement> UiRect::PlacementOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return UiPlacement::OfCanvas(*canvas);
    const Transform* parent = object.GetTransform().Parent();
    if (parent == nullptr) return std::nullopt;
    std::optional<UiPlacement> placement = PlacementOf(parent->Object());
    if (!placement) return std::nullopt;
    if (const UiRect* rect = object.GetComponent<UiRect>()) return placement->Child(*rect);
    return placement;
}

glm::vec2 UiRect::Size() const {
    const std::optional<UiPlacement> placement = PlacementOf(GetObject());
    return placement ? placement->LocalRect().Size() : glm::vec2(0.0f);
}

Rect UiRect::ScreenRect() const {
    return ScreenRectOf(GetObject()).value_or(Rect{});
}

std::optional<Rect> UiRect::ScreenRectOf(const SceneObject& object) {
    const std::optional<UiPlacement> placement = PlacementOf(object);
    if (!placement) return std::nullopt;
    return placement->ScreenRect();
}

}  // namespace engine
