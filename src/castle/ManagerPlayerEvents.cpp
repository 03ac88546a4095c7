/*
 * Measures sideways drag from an anchor taken on the first held frame after a press; the press
 * frame itself reports zero, and so does a released pointer.
 */
#include "castle/ManagerPlayerEvents.h"

#include "castle/BooleanManager.h"
#include "engine/core/Container.h"
#include "engine/input/Input.h"

void ManagerPlayerEvents::Inject(engine::Container& container) {
    _input = &container.Resolve<engine::Input>();
}

float ManagerPlayerEvents::NormalisedX() const {
    // Maps pixels to the range -1 to 1: x 750 on a 1000 pixel screen gives 0.5.
    return _input->PointerPosition().x / static_cast<float>(_input->ScreenWidth()) * 2.0f - 1.0f;
}

void ManagerPlayerEvents::Step() {
    if (ManagerBool == nullptr || !ManagerBool->GameStart) return;
    if (_input->PointerDownThisFrame()) {
        _moveMouseX = 0.0f;
    } else if (_input->PointerHeld()) {
        if (_checkMouseDown) {
            _initialPosition = NormalisedX();
            _checkMouseDown = false;
        }
        _moveMouseX = NormalisedX() - _initialPosition;
    } else {
        _moveMouseX = 0.0f;
        _checkMouseDown = true;
    }
}
