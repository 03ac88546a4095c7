#include "engine/ui/UiEventSystem.h"

#include "engine/core/Scene.h"
#include "engine/input/ColliderRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A press stopped by a group that is not interactable reaches no handler.
PointerHandler* HandlerOf(const std::optional<UiDrawOrder::Item>& top) {
    return top && top->groups.interactable ? PointerHandler::NearestAt(top->graphic->GetTransform())
                                           : nullptr;
}

}  // namespace

void UiEventSystem::Listen(Canvas& canvas) {
    _canvases.Add(canvas);
}

void UiEventSystem::Listen(ColliderRaycaster& raycaster) {
    _raycasters.Add(raycaster);
}

void UiEventSystem::Listen(InputAction& action) {
    _actions.Add(action);
}

// Handles, because an action's handler may destroy another action's object.
std::vector<Handle<InputAction>> UiEventSystem::ListeningActions() {
    std::vector<Handle<InputAction>> listening;
    for (InputAction* action : _actions.OnActiveObjects()) {
        if (action->Enabled()) listening.emplace_back(action);
    }
    return listening;
}

void UiEventSystem::HandlePointer(Input& input) {
    input.TakeFrame();
    const bool down = input.PointerDownThisFrame();
    const bool up = input.PointerUpThisFrame();
    const bool held = input.PointerHeld();
    if (!down && !up && !held) {
        _pointerOverUi = false;
        return;
    }
    // With a press and a release in one frame, the pointer's state tells which came first:
    // still held means an earlier press was released before a new one began.
    if (up && held) Release(input.ReleasePosition());
    if (down) Press(input.PressPosition());
    if (up && !held) {
        Release(input.ReleasePosition());
    } else if (held && input.PointerPosition() != _lastPosition) {
        Drag(input.PointerPosition());
    }
}

std::optional<UiDrawOrder::Item> UiEventSystem::TopAt(glm::vec2 screenPoint) const {
    return UiDrawOrder::TopAt(_canvases.OnActiveObjects(), screenPoint);
}

Graphic* UiEventSystem::Raycast(glm::vec2 screenPoint) const {
    const std::optional<UiDrawOrder::Item> top = TopAt(screenPoint);
    return top ? top->graphic : nullptr;
}

// A widget under the point takes it, whether or not it handles presses (or its groups let it
// reach a handler); only where no widget is do the colliders behind the UI get it.
PointerHandler* UiEventSystem::HandlerUnder(glm::vec2 position, bool& overUi) const {
    const std::optional<UiDrawOrder::Item> top = TopAt(position);
    overUi = top.has_value();
    if (top) return HandlerOf(top);
    return ColliderRaycaster::HandlerAt(_raycasters.OnActiveObjects(), position);
}

void UiEventSystem::Press(glm::vec2 position) {
    _lastPosition = position;
    _pressed = HandlerUnder(position, _pointerOverUi);
    if (_pressed) _pressed->PointerPressed(position);
    for (const Handle<InputAction>& action : ListeningActions()) {
        if (action) action->Press(position);
    }
}

void UiEventSystem::Drag(glm::vec2 position) {
    _lastPosition = position;
    if (_pressed) _pressed->PointerDragged(position);
}

void UiEventSystem::Release(glm::vec2 position) {
    _lastPosition = position;
    const Handle<PointerHandler> pressed = std::exchange(_pressed, Handle<PointerHandler>());
    if (pressed) {
        bool overUi = false;
        const bool over = HandlerUnder(position, overUi) == pressed.Get();
        pressed->PointerReleased(position, over);
    }
    for (const Handle<InputAction>& action : ListeningActions()) {
        if (action) action->Release(position);
    }
}

}  // namespace engine
