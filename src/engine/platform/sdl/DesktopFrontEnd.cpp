/*
 * Runs the application's frame loop in a window. Each pass queues any scripted click, polls
 * events, runs one frame, takes the screenshot if it is due, swaps, and sleeps until the next
 * frame. The application draws through a callback that Run installs for its own duration, and a
 * counter in that callback tells the loop whether a frame drew anything. The pacer measures time
 * and is restarted wherever a gap must not count as game time.
 */
#include "engine/platform/sdl/DesktopFrontEnd.h"

#include "engine/core/Application.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform/sdl/ControllerHaptics.h"
#include "engine/platform/sdl/SdlMixer.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/platform/FontLocator.h"
#include "engine/util/Log.h"

#include <functional>
#include <thread>

namespace engine {
namespace {

// How long a minimised window sleeps between looks at its events.
constexpr int MinimisedWaitMilliseconds = 100;

// Draws the application's frames for as long as it lives, also when a frame throws.
class RendererScope final {
public:
    RendererScope(Application& application, std::function<void(const Scene&)> render)
        : _application(application) {
        _application.SetRenderer(std::move(render));
    }
    // The callback refers to locals of Run, so the application must not keep it once Run is left.
    ~RendererScope() { _application.SetRenderer({}); }
    RendererScope(const RendererScope&) = delete;
    RendererScope& operator=(const RendererScope&) = delete;

private:
    Application& _application;
};

}  // namespace

// The header's member order matters: the window is made before the renderer, which needs its GL
// context, and both read `_settings`, not the moved-from parameter.
DesktopFrontEnd::DesktopFrontEnd(Settings settings)
    : FrontEnd(settings.limits),
      _settings(std::move(settings)),
      _window(_settings.title, _settings.windowSize),
      _renderer(_window.IsOpenGlEs(), FontLocator::Find(_settings.fontFile)) {}

PlatformServices DesktopFrontEnd::Services(const std::filesystem::path& dataDirectory) {
    PlatformServices services = PlatformServices::Headless(dataDirectory);
    services.mixer = SdlMixer::Open();
    services.haptics = std::make_unique<ControllerHaptics>();
    return services;
}

// Plays the scripted click or drag by frame number. With a press at frame 10 and a drag of 4
// frames, the button goes down at 10, the pointer moves at 11 to 14 by 1/4, 2/4, 3/4 and 4/4 of
// the way, and the button goes up at 15. Without a drag `moves` is 0 and the release comes at 11.
void DesktopFrontEnd::QueuePress(const WindowEvents& events, int frame) {
    // Once a frame, also when a minimised window goes round the loop without one.
    if (!_settings.pressAt || frame == _pressQueuedFor) return;
    _pressQueuedFor = frame;
    const glm::ivec2 from = *_settings.pressAt;
    const glm::ivec2 to = _settings.dragTo.value_or(from);
    const int moves = _settings.dragTo ? _settings.dragFrames : 0;
    const int step = frame - _settings.pressFrame;
    if (step == 0) events.QueueMouseButton(from, true);
    if (step >= 1 && step <= moves) {
        const float progress = static_cast<float>(step) / static_cast<float>(moves);
        events.QueueMouseMotion(glm::ivec2(glm::round(glm::mix(glm::vec2(from), glm::vec2(to), progress))));
    }
    if (step == moves + 1) events.QueueMouseButton(to, false);
}

void DesktopFrontEnd::ReportScene(const Scene* scene) {
    if (scene == nullptr || scene->Name() == _shownScene) return;
    _shownScene = scene->Name();
    Log::Info("showing scene '{}'", _shownScene);
}

FrontEnd::Result DesktopFrontEnd::Run(Application& application) {
    WindowEvents events(_window, application.GetInput());
    int drawnFrames = 0;
    const RendererScope drawing(application, [&](const Scene& scene) {
        _renderer.Render(scene, _window.DrawableSize());
        ++drawnFrames;
    });
    Result result;
    // With no screenshot asked for, there is nothing to miss, so the run counts as written from
    // the start.
    _screenshotWritten = _settings.screenshot.empty();
    _pacer.Restart();
    while (Continues(application, result)) {
        // Queued before the poll, so that the frame about to run already sees the event.
        QueuePress(events, result.frames + 1);
        events.Poll();
        if (events.CloseRequested()) {
            application.Quit();
            break;
        }
        if (events.Minimised()) {
            events.Wait(MinimisedWaitMilliseconds);
            // Forgets the time slept, so the first frame after restoring does not get it as one
            // long delta.
            _pacer.Restart();
            continue;
        }
        _pacer.SetTargetFrameRate(application.GetTime().TargetFrameRate());
        const double measured = _pacer.BeginFrame(_settings.clock());
        // A fixed delta replaces only the time the application sees; pacing still follows the
        // clock.
        const double delta = _settings.fixedDelta.value_or(measured);
        const int drawnBefore = drawnFrames;
        RunFrame(application, delta, result);
        // If the application drew no scene, the back buffer's content is undefined after the last
        // swap, so it is cleared before it is shown.
        if (drawnFrames == drawnBefore) _renderer.Clear(_window.DrawableSize());
        if (result.frames == _settings.screenshotFrame && !_settings.screenshot.empty()) {
            // Must come before the swap, after which the back buffer need not hold this frame.
            _screenshotWritten = Screenshot::WritePng(
                _settings.screenshot, Screenshot::ReadBackBuffer(_window.DrawableSize()));
        }
        _window.Swap();
        ReportScene(application.Scenes().Active());
        std::this_thread::sleep_for(_pacer.WaitBeforeNextFrame(_settings.clock()));
    }
    if (!_settings.screenshot.empty() && result.frames < _settings.screenshotFrame) {
        Log::Error("no screenshot: the run ended after {} frames, before frame {}", result.frames,
                   _settings.screenshotFrame);
    }
    Finish(result);
    return result;
}

}  // namespace engine
