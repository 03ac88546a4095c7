#pragma once

#include "engine/platform/sdl/SdlPointer.h"

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class Input;
class Window;

// Drains SDL's event queue once a frame: pointer events go to the input, window events keep
// the screen size current and tell the front end when the window is closed or minimised.
class WindowEvents final {
public:
    // Reports the window's size to the input at once.
    WindowEvents(const Window& window, Input& input);

    // Handles every event waiting.
    void Poll();
    // Sleeps until an event arrives or `milliseconds` pass, then handles what came.
    void Wait(int milliseconds);

    bool CloseRequested() const { return _closeRequested; }
    // Minimised or hidden: nothing to draw for.
    bool Minimised() const { return _minimised; }

    // Queues a left-button press or release at a window point, as the mouse would: the same
    // path through the event queue as a real click. For tests and tools.
    void QueueMouseButton(glm::ivec2 windowPoint, bool pressed) const;
    // Queues a move of the mouse to a window point, the same way.
    void QueueMouseMotion(glm::ivec2 windowPoint) const;

private:
    void Handle(const SDL_Event& event);
    void Resized();

    const Window& _window;
    Input& _input;
    SdlPointer _pointer;
    bool _closeRequested = false;
    bool _minimised = false;
};

}  // namespace engine
