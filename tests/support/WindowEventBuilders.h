#pragma once

#include <SDL.h>

namespace support {

// Queues a window event (SDL_WINDOWEVENT_MINIMIZED and the like) for the window with this id, as
// the window system would; safe from SDL's timer thread.
void PushWindowEvent(Uint32 windowId, Uint8 kind);
// Queues the request to quit that closing the last window gives.
void PushQuit();

}  // namespace support
