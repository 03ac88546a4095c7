#include "engine/ui/Button.h"

namespace engine {

void Button::PointerPressed(glm::vec2) {
    _armed = _interactable;
}

void Button::PointerReleased(glm::vec2, bool over) {
    const bool armed = _armed;
    _armed = false;
    if (armed && over && _interactable) Clicked.Raise();
}

}  // namespace engine
