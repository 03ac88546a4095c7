/*
 * Opens an SDL window with an OpenGL context and wraps its sizes, id and buffer swap. The
 * constructor starts the video subsystem, checks the driver, then makes the window and the
 * context. Where a later step fails, it undoes the earlier ones itself before throwing, because
 * the destructor does not run for an object whose constructor threw.
 */
#include "engine/platform/sdl/Window.h"

#include "engine/platform/sdl/NoDisplayError.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// Drivers that draw where nobody sees: fine when asked for, a missing display otherwise.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

Window::Window(const std::string& title, glm::ivec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw NoDisplayError(fmt::format("no display can be opened: {}", SDL_GetError()));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // With the variable set, whatever its value, an invisible driver is accepted.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        IsInvisibleDriver(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError(
            "no display can be opened: neither an X server (DISPLAY) nor a Wayland compositor "
            "(WAYLAND_DISPLAY) answers. Run with --headless, or set SDL_VIDEODRIVER=offscreen "
            "to draw without a display");
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The ES attempt runs only when the core one returned no context, and it uses the same window.
    if (_window == nullptr || !(CreateContext(false) || CreateContext(true))) {
        // Copied before the clean-up, since the SDL calls below may replace the error text.
        const std::string error = SDL_GetError();
        if (_window != nullptr) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("the window cannot be opened: {}", error));
    }
    // The front end paces frames itself; waiting for the display as well would halve the rate
    // whenever the two disagree.
    SDL_GL_SetSwapInterval(0);
    // glGetString needs a current context; SDL_GL_CreateContext has just made this one current.
    Log::Info("window on the '{}' video driver: {} on {}", driver != nullptr ? driver : "?",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

bool Window::CreateContext(bool es) {
    // SDL keeps these attributes between calls, so the ES attempt has to overwrite the core
    // profile and turn minor version 3 into 0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _context = SDL_GL_CreateContext(_window);
    // Set even when the attempt fails. The constructor throws if both fail, so in a finished
    // Window it describes the live context.
    _es = es;
    return _context != nullptr;
}

Window::~Window() {
    // Reverse order of creation: the context was made for the window, and the window needs the
    // video subsystem.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

std::uint32_t Window::Id() const {
    // SDL's window events carry this number; WindowEvents compares it to pass over those of other
    // windows.
    return SDL_GetWindowID(_window);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

void Window::Swap() {
    // With several windows, MakeCurrent has to come first: SDL refuses to swap a window that is
    // not the current one.
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
