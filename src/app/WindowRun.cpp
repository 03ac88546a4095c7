/*
 * Sets up and plays one run in a desktop window, from the options to the exit code. The front end
 * opens first, then the application gets its services and scenes, and the recorder and any replay
 * are attached just before the front end runs the loop. Objects are destroyed in reverse order of
 * declaration, so moving a declaration changes what is still alive during shutdown.
 */
#include "app/WindowRun.h"

#include "app/RunRecorder.h"
#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/bots/AutoplayOptions.h"
#include "app/launcher/GameEntry.h"
#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/NoDisplayError.h"
#include "engine/util/Log.h"

#include <optional>
#include <string>

namespace app {
namespace {

constexpr int WindowFrameRate = 60;

engine::DesktopFrontEnd::Settings WindowSettings(const RunOptions& options) {
    engine::DesktopFrontEnd::Settings settings;
    // Only frames and seconds limit the front end; the level limit is passed to RegisterScenes
    // instead.
    settings.limits = {options.frames, options.seconds};
    settings.fixedDelta = options.fixedDelta;
    settings.screenshot = options.screenshot;
    settings.screenshotFrame = options.screenshotFrame;
    // Anything but exactly two numbers leaves the setting at its default.
    if (options.pressAt.size() == 2)
        settings.pressAt = glm::ivec2(options.pressAt[0], options.pressAt[1]);
    settings.pressFrame = options.pressFrame;
    if (options.dragTo.size() == 2)
        settings.dragTo = glm::ivec2(options.dragTo[0], options.dragTo[1]);
    settings.dragFrames = options.dragFrames;
    settings.fontFile = options.fontFile;
    return settings;
}

}  // namespace

int RunInWindow(RunOptions options, const std::optional<engine::InputRecording>& replay,
                engine::SettingsStore& settings) {
    // Optional so that it can be built inside the try block and still outlive it. Only a missing
    // display becomes an exit code here; other exceptions pass to the caller.
    std::optional<engine::DesktopFrontEnd> frontEnd;
    try {
        frontEnd.emplace(WindowSettings(options));
    } catch (const engine::NoDisplayError& error) {
        engine::Log::Error("arcade: {}", error.what());
        return NoDisplayExitCode;
    }
    // Before the application, whose scene's bot reports to it as the scene goes.
    std::optional<TrainAutoplay> autoplay;
    if (TrainBotPlays(options)) autoplay.emplace(AutoplaySettings(options));
    // Declared after the front end, so that it and its sound device are gone before the window.
    engine::Application application(settings, options.dataDirectory);
    application.SetPlatformServices(engine::DesktopFrontEnd::Services(options.dataDirectory));
    application.GetTime().SetTargetFrameRate(WindowFrameRate);
    RunSummary summary;
    std::optional<engine::ScriptedInput> castleBot;
    if (CastleBotPlays(options)) castleBot.emplace(application.GetInput());
    RegisterScenes(application, summary, options.contentDirectory,
                   {autoplay ? &*autoplay : nullptr, castleBot ? &*castleBot : nullptr, false,
                    options.levels});
    // Must come before both the load and the recorder, which copies the name into its recording.
    // Options is this function's own copy, so the caller's stays unchanged.
    if (options.game.empty()) options.game = LauncherScene;
    application.Scenes().Load(options.game);
    // Keeps references to options and to the application's input, so it is declared after both and
    // detaches while they still exist.
    RunRecorder recorder(options, application.GetInput());
    if (replay) application.GetInput().Replay(replay->events);
    const engine::FrontEnd::Result run = frontEnd->Run(application);
    recorder.Finish(summary, run.frames);
    if (autoplay) autoplay->Finish();
    return frontEnd->ScreenshotWritten() ? 0 : 1;
}

}  // namespace app

// C linkage keeps the name unmangled, so that dlsym finds it under the text in WindowRunEntry.
extern "C" int ArcadeRunInWindow(const app::RunOptions& options,
                                 const std::optional<engine::InputRecording>& replay,
                                 engine::SettingsStore& settings) {
    return app::RunInWindow(options, replay, settings);
}
