/*
 * Folds the enabled groups on one object into the state handed down from above, so that a walk
 * from the top can carry the result on to the children.
 */
#include "engine/ui/UiGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiGroup::SetAlpha(float alpha) {
    // NaN would pass through std::clamp unchanged and then spread through every product in Within.
    _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

UiGroup::State UiGroup::Within(State outer, const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const UiGroup*>(component.get());
        if (group == nullptr || !group->Enabled()) continue;
        outer.alpha *= group->_alpha;
        outer.interactable = outer.interactable && group->_interactable;
        outer.blocksPointer = outer.blocksPointer && group->_blocksPointer;
    }
    return outer;
}

}  // namespace engine
