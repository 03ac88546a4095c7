/*
 * Folds an object's own enabled groups into the state handed down from above, so a walk from the
 * root down gives each object its combined alpha and flags.
 */
#include "engine/ui/UiGroup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

void UiGroup::SetAlpha(float alpha) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

UiGroup::State UiGroup::Within(State outer, const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (typeid(*component) != typeid(UiGroup)) continue;
        const auto* group = static_cast<const UiGroup*>(component.get());
        if (!group->Enabled()) continue;
        outer.alpha *= group->_alpha;
        outer.interactable = outer.interactable && group->_interactable;
        outer.blocksPointer = outer.blocksPointer && group->_blocksPointer;
    }
    return outer;
}

}  // namespace engine
