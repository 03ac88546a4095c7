#include "engine/input/Input.h"

#include "engine/input/ScriptedInput.h"
#include "engine/util/Log.h"

namespace engine {

void Input::PressAt(glm::vec2 point) {
    _position = point;
    if (_held) return;
    _held = true;
    _downThisFrame = true;
    _pressPosition = point;
}

void Input::MoveTo(glm::vec2 point) {
    _position = point;
}

void Input::Release() {
    if (!_held) return;
    _held = false;
    _upThisFrame = true;
    _releasePosition = _position;
}

void Input::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("screen size {} x {} refused: both sides must be at least one pixel", width,
                   height);
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

void Input::EndFrame() {
    _downThisFrame = false;
    _upThisFrame = false;
    if (_script != nullptr) _script->FrameEnded();
}

}  // namespace engine
