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

// Components stay on their object as long as it lives and new ones go last, so the first graphic
// found stays the first; until there is one, it is looked for again.
void Button::ApplyTint() {
    if (_graphic == nullptr) _graphic = GetObject().GetComponent<Graphic>();
    if (_graphic != nullptr) _graphic->SetTint(_interactable ? Colors::White : DisabledTint);
}

}  // namespace engine
