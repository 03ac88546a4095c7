/*
 * Turns SDL mouse and finger events into MoveTo, PressAt and Release calls on the shared Input.
 * Handle tries the mouse branch first, then the touch branch; true means the event was of a
 * pointer type, even if it was dropped. Both conversions use the sizes last given to
 * SetWindowSize, so a resize has to be passed on before later events are converted.
 */
#include "engine/platform/sdl/SdlPointer.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

void SdlPointer::SetWindowSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 on each axis, so FromWindowPoint never divides by zero when a window reports a
    // size of 0.
    _windowPoints = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
    _drawablePixels = glm::max(glm::vec2(drawablePixels), glm::vec2(1.0f));
}

// Mouse coordinates name a pixel; its centre is half a point further in.
glm::vec2 SdlPointer::FromWindowPoint(glm::vec2 point) const {
    // With 800x600 points and 1600x1200 pixels, point (10, 20) becomes (10.5, 20.5) * 2 = (21,
    // 41), and the flip gives y = 1200 - 41 = 1159.
    const glm::vec2 pixels = (point + 0.5f) * (_drawablePixels / _windowPoints);
    return {pixels.x, _drawablePixels.y - pixels.y};
}

glm::vec2 SdlPointer::FromTouch(glm::vec2 fraction) const {
    return {fraction.x * _drawablePixels.x, (1.0f - fraction.y) * _drawablePixels.y};
}

bool SdlPointer::Handle(const SDL_Event& event) {
    return HandleMouse(event) || HandleTouch(event);
}

bool SdlPointer::HandleMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            _input.MoveTo(FromWindowPoint({event.motion.x, event.motion.y}));
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button == SDL_BUTTON_LEFT) {
                _input.PressAt(FromWindowPoint({event.button.x, event.button.y}));
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Moves first, so the release happens where the button came up even if no motion
                // event preceded it.
                _input.MoveTo(FromWindowPoint({event.button.x, event.button.y}));
                _input.Release();
            }
            return true;
        default:
            return false;
    }
}

bool SdlPointer::HandleTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            // While one finger holds the pointer, further fingers are swallowed without effect.
            if (!_finger) {
                _finger = event.tfinger.fingerId;
                _input.PressAt(FromTouch({event.tfinger.x, event.tfinger.y}));
            }
            return true;
        case SDL_FINGERMOTION:
            // An empty _finger equals no id, so motion without a held finger does nothing.
            if (_finger == event.tfinger.fingerId) {
                _input.MoveTo(FromTouch({event.tfinger.x, event.tfinger.y}));
            }
            return true;
        case SDL_FINGERUP:
            if (_finger == event.tfinger.fingerId) {
                _input.MoveTo(FromTouch({event.tfinger.x, event.tfinger.y}));
                _input.Release();
                // A finger that is already down does not take over; the next SDL_FINGERDOWN does.
                _finger.reset();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine
