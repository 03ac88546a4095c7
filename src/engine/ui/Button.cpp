#include "engine/ui/Button.h"

namespace engine {

void Button::PointerReleased(glm::vec2, bool over) {
    if (over && _interactable) Clicked.Raise();
}

}  // namespace engine
