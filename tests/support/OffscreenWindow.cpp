/*
 * Builds one window on first use and hands the same pointer to every later call.
 */
#include "support/OffscreenWindow.h"

#include "support/ScopedEnvironment.h"

#include <exception>

namespace support {

engine::Window* SharedWindow(std::string& error) {
    static engine::Window* const window = [&error]() -> engine::Window* {
        const ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
        try {
            return new engine::Window("test", {120, 200});
        } catch (const std::exception& failure) {
            // Only the first call can fill in the reason; after a failure later calls return null
            // at once.
            error = failure.what();
            return nullptr;
        }
    }();
    if (window != nullptr) window->MakeCurrent();
    return window;
}

}  // namespace support
