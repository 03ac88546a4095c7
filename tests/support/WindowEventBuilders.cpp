/*
 * Fills zeroed SDL events by hand and pushes them; SDL's queue copies each one, so locals are
 * enough.
 */
#include "support/WindowEventBuilders.h"

namespace support {

void PushWindowEvent(Uint32 windowId, Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = windowId;
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace support
