/*
 * Walks the widget trees of a scene for two answers: the graphics in drawing order, and the
 * topmost one that stops a press at a point. Both start from the same sorted top-level canvases
 * and hand placement and group state down by value, so siblings cannot affect each other. Collect
 * goes back to front and TopAt exactly in reverse, so a change to the order of one walk must be
 * made in the other.
 */
#include "engine/ui/UiDrawOrder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// A nested canvas is reached by the walk from the canvas above it; as a root of its own it would
// be drawn twice. The search starts at the parent, or the canvas would find itself.
bool IsNested(const Canvas& canvas) {
    const Transform* parent = canvas.GetTransform().Parent();
    return parent != nullptr && parent->Object().GetComponentInParent<Canvas>() != nullptr;
}

// `placement` is the parent's; a canvas object lays out from its own canvas.
UiPlacement PlacementOf(const SceneObject& object, UiPlacement placement) {
    // The canvas is looked for first, so a rect on the same object has no effect. An object with
    // neither passes its parent's placement on unchanged.
    if (const Canvas* canvas = ExactComponent<Canvas>(object))
        return UiPlacement::OfCanvas(*canvas);
    if (const UiRect* rect = ExactComponent<UiRect>(object)) return placement.Child(*rect);
    return placement;
}

Graphic* DrawnGraphic(const std::unique_ptr<Component>& component) {
    // Graphic is a base class, so the exact type match of ExactComponent would not find it.
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    return graphic != nullptr && graphic->IsActiveAndEnabled() ? graphic : nullptr;
}

void CollectFrom(const SceneObject& object, UiPlacement placement, UiGroup::State groups,
                 std::vector<UiDrawOrder::Item>& items) {
    if (!object.ActiveInHierarchy()) return;
    placement = PlacementOf(object, placement);
    groups = UiGroup::Within(groups, object);
    for (const auto& component : object.Components()) {
        // An object's own graphics go in before its children's, which are therefore drawn over
        // them.
        if (Graphic* graphic = DrawnGraphic(component)) items.push_back({graphic, placement, groups});
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectFrom(child->Object(), placement, groups, items);
    }
}

// The same walk front to back: later children and siblings before what they are drawn over.
// A subtree whose groups let the pointer through holds nothing that stops it.
std::optional<UiDrawOrder::Item> TopFrom(const SceneObject& object, UiPlacement placement,
                                         UiGroup::State groups, glm::vec2 screenPoint) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    groups = UiGroup::Within(groups, object);
    if (!groups.blocksPointer) return std::nullopt;
    placement = PlacementOf(object, placement);
    const auto& children = object.GetTransform().Children();
    // The object's own rect is not tested before going down, since a child may reach beyond its
    // parent.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto top = TopFrom((*child)->Object(), placement, groups, screenPoint)) return top;
    }
    const auto& components = object.Components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        Graphic* graphic = DrawnGraphic(*component);
        if (graphic == nullptr) continue;
        const UiDrawOrder::Item item{graphic, placement, groups};
        // A graphic that does not stop the press, such as a label by default, is passed over and
        // the search goes on below it.
        if (item.StopsPressAt(screenPoint)) return item;
    }
    return std::nullopt;
}

// The groups above a canvas object apply to its whole tree too.
UiGroup::State GroupsAbove(const SceneObject& object) {
    UiGroup::State groups;
    // Starts above the canvas object, because the walk applies that object's own group itself and
    // would otherwise count it twice.
    for (const Transform* node = object.GetTransform().Parent(); node != nullptr;
         node = node->Parent()) {
        groups = UiGroup::Within(groups, node->Object());
    }
    return groups;
}

// Top-level canvases in drawing order.
std::vector<Canvas*> DrawnCanvases(std::vector<Canvas*> canvases) {
    std::erase_if(canvases, [](const Canvas* canvas) {
        return !canvas->IsActiveAndEnabled() || IsNested(*canvas);
    });
    // Stable, so equal orders keep the order they came in: A, B, C with orders 1, 0, 1 become B,
    // A, C.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    return canvases;
}

}  // namespace

Color UiDrawOrder::Item::DrawnColor() const {
    Color drawn = graphic->GetColor() * graphic->Tint();
    // Groups fade only the alpha: a white image with a tint alpha of 0.5 in groups of 0.5 is drawn
    // at 0.25.
    drawn.a *= groups.alpha;
    return drawn;
}

bool UiDrawOrder::Item::StopsPressAt(glm::vec2 screenPoint) const {
    // The drawn colour plays no part, so a fully clear raycast target still stops presses.
    return graphic->RaycastTarget() && groups.blocksPointer && placement.Contains(screenPoint);
}

std::vector<UiDrawOrder::Item> UiDrawOrder::Collect(const Scene& scene) {
    std::vector<Item> items;
    for (const Canvas* canvas : DrawnCanvases(scene.FindAll<Canvas>())) {
        const SceneObject& root = canvas->GetObject();
        CollectFrom(root, UiPlacement::OfCanvas(*canvas), GroupsAbove(root), items);
    }
    return items;
}

std::optional<UiDrawOrder::Item> UiDrawOrder::TopAt(std::vector<Canvas*> canvases,
                                                    glm::vec2 screenPoint) {
    // Works on its own copy, so the caller's list keeps its order. Canvases of equal sort order
    // rank as the caller listed them, the later on top.
    canvases = DrawnCanvases(std::move(canvases));
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const SceneObject& root = (*canvas)->GetObject();
        if (auto top = TopFrom(root, UiPlacement::OfCanvas(**canvas), GroupsAbove(root), screenPoint))
            return top;
    }
    return std::nullopt;
}

}  // namespace engine
