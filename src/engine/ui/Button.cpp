/*
 * Raises a click when a press ends over the button while it is interactable, and sets the tint of
 * its graphic, if it has one, from that state.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    ApplyTint();
}

void Button::Created() {
    ApplyTint();
}

void Button::PointerReleased(glm::vec2, bool over) {
    if (over && _interactable) Clicked.Raise();
}

void Button::ApplyTint() const {
    if (Graphic* graphic = GetObject().GetComponent<Graphic>())
        graphic->SetTint(_interactable ? Colors::White : DisabledTint);
}

}  // namespace engine
