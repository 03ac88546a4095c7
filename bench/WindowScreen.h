#pragma once

#include "engine/platform/FontLocator.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/Window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace engine {
class Application;
}

namespace bench {

// One window for every run of the window benchmarks: an X server resets when its last client
// leaves, and a window opened again at once may find it gone for a moment.
struct Screen {
    engine::Window window{"window bench", glm::ivec2(540, 960)};
    engine::GlRenderer renderer{window.IsOpenGlEs(), engine::FontLocator::Find({})};
};

// The shared screen, or none with the reason in `error` when it could not be opened.
Screen* SharedScreen(std::string& error);

// The benchmark's frames in the window, as the desktop front end runs them: the window's
// events, one application frame (the update, then the scene drawn by the renderer) and the
// swap, which waits for the rasteriser. Thirty frames are drawn before the first one counted,
// so that meshes, textures and text are uploaded. Reports the average milliseconds of the
// update (the frame without its drawing), of the render submit and of the swap, the median
// frame (which a machine busy with other work disturbs less than the average), the CPU time of
// all the process's threads (the rasteriser's too) per frame, and the resident memory, as
// counters. `picture` names the picture of the last frame that the source
// describes.
void MeasureWindowFrames(benchmark::State& state, Screen& screen, engine::Application& application,
                         const std::string& picture);

}  // namespace bench
