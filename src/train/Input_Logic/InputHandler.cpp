/*
 * Turns press events into state that DragManager can poll in its own Step. A press sets started
 * and clears released, and a release does the opposite, so the two are never both true; before the
 * first press both are false. Released is not a one-frame pulse: it holds until the next press.
 */
#include "train/Input_Logic/InputHandler.h"

#include "engine/core/Container.h"
#include "engine/input/Input.h"

#include <cassert>

namespace Scripts::Input_Logic {

using Phase = engine::InputAction::Phase;

void InputHandler::Inject(engine::Container& container) {
    _input = &container.Resolve<engine::Input>();
}

void InputHandler::Created() {
    auto* action = GetComponent<engine::InputAction>();
    // The action has to sit on the same object, as it is dereferenced right below.
    assert(action != nullptr);
    action->Started.Subscribe(*this, [this](const auto& context) { StartDragging(context); });
    action->Performed.Subscribe(*this, [this](const auto& context) { Dragging(context); });
    action->Canceled.Subscribe(*this, [this](const auto& context) { EndDragging(context); });
}

void InputHandler::StartDragging(const engine::InputAction::Context& context) {
    if (context.phase != Phase::Started) return;
    _isTouchStarted = true;
    _isTouchReleased = false;
}

// Does nothing, because movement is read from the input in Step and TouchPosition.
void InputHandler::Dragging(const engine::InputAction::Context&) {}

void InputHandler::EndDragging(const engine::InputAction::Context& context) {
    if (context.phase != Phase::Canceled) return;
    _isTouchStarted = false;
    _isTouchReleased = true;
}

void InputHandler::Step() {
    // Stops updating on release, which leaves the drop position available to TouchPosition.
    if (_isTouchStarted) _lastFrameTouchPosition = PointerPosition();
}

glm::vec3 InputHandler::TouchPosition() const {
    return _isTouchStarted ? PointerPosition() : _lastFrameTouchPosition;
}

glm::vec3 InputHandler::PointerPosition() const {
    const glm::vec2 position = _input->PointerPosition();
    return {position.x, position.y, 0.0f};
}

}  // namespace Scripts::Input_Logic
