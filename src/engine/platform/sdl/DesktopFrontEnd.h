#pragma once

#include "engine/core/FramePacer.h"
#include "engine/core/PlatformServices.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/Window.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Application;
class Scene;
class WindowEvents;

// Runs an application in a desktop window: SDL events into the input, one frame of the
// application per window frame at the clock's target frame rate, the scene drawn by the GL
// renderer. A minimised window stops the frames (the game waits, its clock does not jump);
// closing the window quits.
class DesktopFrontEnd final : public FrontEnd {
public:
    struct Settings {
        std::string title = "arcade";
        glm::ivec2 windowSize{540, 960};
        Limits limits;
        // A fixed frame time instead of the real one.
        std::optional<double> fixedDelta;
        // A PNG of frame `screenshotFrame` (counted from 1), when a file is named.
        std::filesystem::path screenshot;
        int screenshotFrame = 1;
        // A left click at this window point: pressed at frame `pressFrame`, released at the
        // next. It goes through SDL's event queue like a real one. For tests and tools.
        std::optional<glm::ivec2> pressAt;
        int pressFrame = 1;
        // The UI font; empty looks for DejaVu Sans.
        std::filesystem::path fontFile;
        // The clock that frames are paced and measured by; tests pass one they control.
        std::function<FramePacer::Clock::time_point()> clock = FramePacer::Clock::now;
    };

    // Opens the window. Throws NoDisplayError when there is no display, std::runtime_error when
    // the window, its context or the renderer cannot be made.
    explicit DesktopFrontEnd(Settings settings);

    // SDL sound and controller haptics, the rest as in headless runs.
    static PlatformServices Services(const std::filesystem::path& dataDirectory);

    // Frames until the window closes, the application quits or a limit is reached.
    Result Run(Application& application) override;
    // False when the last run was asked for a screenshot and did not write it.
    bool ScreenshotWritten() const { return _screenshotWritten; }

private:
    // Queues the --press-at click's press or release when `frame` is about to run.
    void QueuePress(const WindowEvents& events, int frame);
    void ReportScene(const Scene* scene);

    Settings _settings;
    Window _window;
    GlRenderer _renderer;
    FramePacer _pacer;
    std::string _shownScene;
    int _pressQueuedFor = 0;
    bool _screenshotWritten = true;
};

}  // namespace engine
