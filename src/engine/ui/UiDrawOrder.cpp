#include "engine/ui/UiDrawOrder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

namespace {

bool IsNested(const Canvas& canvas) {
    const Transform* parent = canvas.GetTransform().Parent();
    return parent != nullptr && parent->Object().GetComponentInParent<Canvas>() != nullptr;
}

// `placement` is the parent's; a canvas object lays out from its own canvas.
void CollectFrom(const SceneObject& object, UiPlacement placement, UiGroup::State groups,
                 std::vector<UiDrawOrder::Item>& items) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        placement = UiPlacement::OfCanvas(*canvas);
    } else if (const UiRect* rect = object.GetComponent<UiRect>()) {
        placement = placement.Child(*rect);
    }
    groups = UiGroup::Within(groups, object);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->IsActiveAndEnabled()) {
            items.push_back({graphic, placement, groups});
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectFrom(child->Object(), placement, groups, items);
    }
}

// The groups above a canvas object apply to its whole tree too.
UiGroup::State GroupsAbove(const SceneObject& object) {
    UiGroup::State groups;
    for (const Transform* node = object.GetTransform().Parent(); node != nullptr;
         node = node->Parent()) {
        groups = UiGroup::Within(groups, node->Object());
    }
    return groups;
}

}  // namespace

Color UiDrawOrder::Item::DrawnColor() const {
    Color drawn = graphic->GetColor();
    drawn.a *= groups.alpha;
    return drawn;
}

bool UiDrawOrder::Item::StopsPressAt(glm::vec2 screenPoint) const {
    return graphic->RaycastTarget() && groups.blocksPointer && placement.Contains(screenPoint);
}

std::vector<UiDrawOrder::Item> UiDrawOrder::Collect(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindAll<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) {
        return !canvas->IsActiveAndEnabled() || IsNested(*canvas);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    std::vector<Item> items;
    for (const Canvas* canvas : canvases) {
        const SceneObject& root = canvas->GetObject();
        CollectFrom(root, UiPlacement::OfCanvas(*canvas), GroupsAbove(root), items);
    }
    return items;
}

}  // namespace engine
