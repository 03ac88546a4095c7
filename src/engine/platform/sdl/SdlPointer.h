#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {

class Input;

// Feeds SDL's mouse and touch events into the engine's one pointer. SDL reports window points
// from the top-left corner (touches as fractions of the window); the pointer wants drawable
// pixels from the bottom-left corner, and a HiDPI drawable has more pixels than the window has
// points. The left mouse button and the first finger down drive the pointer; the mouse events
// SDL makes up from touches are ignored, since the touch itself is reported.
class SdlPointer final {
public:
    explicit SdlPointer(Input& input) : _input(input) {}

    void SetWindowSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    // True when the event was one of the pointer's.
    bool Handle(const SDL_Event& event);

    // The screen pixel under a window point, and under a touch at window fractions.
    glm::vec2 FromWindowPoint(glm::vec2 point) const;
    glm::vec2 FromTouch(glm::vec2 fraction) const;

private:
    bool HandleMouse(const SDL_Event& event);
    bool HandleTouch(const SDL_Event& event);

    Input& _input;
    glm::vec2 _windowPoints{1.0f};
    glm::vec2 _drawablePixels{1.0f};
    std::optional<std::int64_t> _finger;
};

}  // namespace engine
