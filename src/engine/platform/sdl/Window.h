#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine {

// The desktop window and its OpenGL context: 3.3 core where the driver has it, else ES 3.0,
// with GL functions loaded through libepoxy. Resizable; the context is current on the
// creating thread for the window's life.
class Window final {
public:
    // Throws NoDisplayError when no display can be reached (SDL would fall back to drawing
    // offscreen, which a player cannot see; set SDL_VIDEODRIVER=offscreen to ask for that),
    // std::runtime_error when the window or the context cannot be made.
    Window(const std::string& title, glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window points; the drawable has more pixels on a HiDPI screen.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    std::uint32_t Id() const;
    bool IsOpenGlEs() const { return _es; }
    // Makes its context the current one again, after another window's was.
    void MakeCurrent();
    // Shows what was drawn since the last swap.
    void Swap();

private:
    bool CreateContext(bool es);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
};

}  // namespace engine
