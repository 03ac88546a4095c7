#include "engine/input/InputAction.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void InputAction::Created() {
    GetScene().Ui().Listen(*this);
}

void InputAction::Deactivated() {
    _pressed = false;
}

void InputAction::Press(glm::vec2 position) {
    if (_pressed) return;
    _pressed = true;
    _phase = Phase::Started;
    Started.Raise(Context{Phase::Started, position});
    // A handler of Started may have released the press by disabling the action.
    if (!_pressed) return;
    _phase = Phase::Performed;
    Performed.Raise(Context{Phase::Performed, position});
}

void InputAction::Release(glm::vec2 position) {
    if (!_pressed) return;
    _pressed = false;
    _phase = Phase::Canceled;
    Canceled.Raise(Context{Phase::Canceled, position});
}

}  // namespace engine
