#pragma once

#include "ScopedEnvironment.h"

#include "engine/platform/sdl/Window.h"

#include <exception>
#include <string>

namespace engine::testing {

// One window on SDL's offscreen driver, which needs no display, for the whole test program and
// never closed: closing the last window unloads the GL driver, whose caches the leak checker
// would then take for leaks of ours. Null, with the reason, where the driver gives no context.
// Its context is made current again on every call.
inline Window* SharedWindow(std::string& error) {
    static Window* const window = [&error]() -> Window* {
        const ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
        try {
            return new Window("test", {120, 200});
        } catch (const std::exception& failure) {
            error = failure.what();
            return nullptr;
        }
    }();
    if (window != nullptr) window->MakeCurrent();
    return window;
}

}  // namespace engine::testing
