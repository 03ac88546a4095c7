/*
 * Takes events off SDL's queue and sorts them: the pointer looks first, and what it declines is
 * checked for a quit request or an event of this window. Poll and Wait both pass events to Handle,
 * which sets the flags and calls Resized when the size changes. A close request stays set once
 * made, while _minimised follows the latest window event. Queued mouse events take effect at a
 * later Poll or Wait.
 */
#include "engine/platform/sdl/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/platform/sdl/Window.h"

#include <SDL.h>

namespace engine {

WindowEvents::WindowEvents(const Window& window, Input& input)
    : _window(window), _input(input), _pointer(input) {
    // Without this the pointer would convert with its 1x1 default sizes until the first size
    // change.
    Resized();
}

void WindowEvents::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

void WindowEvents::Wait(int milliseconds) {
    SDL_Event event;
    // The wait removes the event it returns from the queue, so it is handled here, before Poll
    // takes the rest in order.
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) Handle(event);
    Poll();
}

void WindowEvents::Resized() {
    const glm::ivec2 drawable = _window.DrawableSize();
    _pointer.SetWindowSize(_window.Size(), drawable);
    // An empty drawable is not passed on, so the input keeps its last size; SdlPointer clamps for
    // itself.
    if (drawable.x > 0 && drawable.y > 0) _input.SetScreenSize(drawable.x, drawable.y);
}

void WindowEvents::Handle(const SDL_Event& event) {
    if (_pointer.Handle(event)) return;
    // A quit belongs to no window, so it is tested before the window id.
    if (event.type == SDL_QUIT) {
        _closeRequested = true;
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != _window.Id()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _closeRequested = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            break;
        // SDL sends this for resizes by the user and by the program alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resized();
            break;
        default:
            break;
    }
}

void WindowEvents::QueueMouseMotion(glm::ivec2 windowPoint) const {
    // Zeroed, so `which` is 0 and not SDL_TOUCH_MOUSEID, whose events SdlPointer drops.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = _window.Id();
    motion.motion.x = windowPoint.x;
    motion.motion.y = windowPoint.y;
    SDL_PushEvent(&motion);
}

void WindowEvents::QueueMouseButton(glm::ivec2 windowPoint, bool pressed) const {
    QueueMouseMotion(windowPoint);
    SDL_Event button{};
    button.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = _window.Id();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = windowPoint.x;
    button.button.y = windowPoint.y;
    SDL_PushEvent(&button);
}

}  // namespace engine
