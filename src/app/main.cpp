/*
 * Takes the program from its command line to an exit code. Options are parsed first, then the play
 * function applies them, opens the settings store and either hands over to the window module or
 * runs headless to the asked limits. A headless run registers the scenes, loads one, lets the
 * front end drive the frames, and prints a JSON summary at the end. A failed report, a scene fault
 * or an exception each turn the exit code into 1.
 */
#include "app/ContentLocation.h"
#include "app/RunOptions.h"
#include "app/RunRecorder.h"
#include "app/RunSummary.h"
#include "app/SceneCatalog.h"
#include "app/bots/BalanceChart.h"
#include "app/bots/AutoplayOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Culture.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#ifdef ARCADE_WITH_WINDOW
#include "app/WindowModule.h"
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

void ApplyGlobalOptions(const app::RunOptions& options) {
    // Info stands unless the parse puts another level in its place.
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options.logLevel, level);
    engine::Log::SetLevel(level);
    engine::Culture::SetCurrent(options.culture.empty()
                                    ? engine::Culture::FromEnvironment()
                                    : engine::Culture::FromName(options.culture));
    // Seeded before any scene is built, so that random choices made during set-up also follow the
    // seed.
    engine::Random::Seed(options.seed);
}

// The options are taken by value because the content directory and the default game are filled in
// here.
int Play(app::RunOptions options, std::chrono::steady_clock::time_point start) {
    const std::optional<engine::InputRecording> replay = app::ApplyReplay(options);
    options.contentDirectory =
        app::LocateContent(app::ContentSearch::ForThisProgram(options.contentDirectory));
    ApplyGlobalOptions(options);
    auto settings = engine::SettingsStore::Open(options.dataDirectory / "settings.db");
    if (!options.headless) {
#ifdef ARCADE_WITH_WINDOW
        // The window module's code is returned as it is; the bots and the summary below belong to
        // headless runs.
        return app::RunInWindowModule(options, replay, *settings);
#else
        engine::Log::Info(
            "this build has no window (configured with -DARCADE_WITH_WINDOW=OFF): running "
            "headless");
#endif
    }
    // Before the application, whose scene's bot reports to it as the scene goes.
    std::optional<app::TrainAutoplay> autoplay;
    if (app::TrainBotPlays(options)) autoplay.emplace(app::AutoplaySettings(options));
    engine::Application application(*settings, options.dataDirectory);
    app::RunSummary summary;
    std::optional<engine::ScriptedInput> castleBot;
    // Made after the application, since it drives that application's input.
    if (app::CastleBotPlays(options)) castleBot.emplace(application.GetInput());
    app::RegisterScenes(application, summary, options.contentDirectory,
                        {autoplay ? &*autoplay : nullptr, castleBot ? &*castleBot : nullptr, true,
                         options.levels});
    if (options.game.empty()) options.game = "demo";
    application.Scenes().Load(options.game);
    app::RunRecorder recorder(options, application.GetInput());
    if (replay) application.GetInput().Replay(replay->events);
    engine::HeadlessFrontEnd frontEnd(
        {{options.frames, options.seconds}, options.fixedDelta, start});
    const engine::FrontEnd::Result run = frontEnd.Run(application);
    // The frame count is passed on its own because the summary doesn't hold it until the next
    // line.
    recorder.Finish(summary, run.frames);
    summary.frames = run.frames;
    summary.simulatedSeconds = run.simulatedSeconds;
    summary.firstFrameSeconds = run.firstFrameWallSeconds;
    summary.wallSeconds = run.wallSeconds;
    // Comes before the chart, which is drawn from the bot's records.
    if (autoplay) autoplay->Finish();
    // Printed before the chart is tried, so a failed chart still leaves the summary on standard
    // output.
    std::puts(summary.ToJson().c_str());
    if (autoplay && !options.report.empty() &&
        !app::WriteBalanceChart(options.report, autoplay->Records())) {
        engine::Log::Error("arcade: could not write the report {}", options.report.string());
        return 1;
    }
    return 0;
}

// A run whose scene faulted ends with a failure even though it played to its end.
int Run(const app::RunOptions& options, std::chrono::steady_clock::time_point start) {
    const int code = Play(options, start);
    const std::uint64_t faults = engine::FaultCount();
    // A failure code from the run is kept; a code of 0 with two faults becomes 1.
    if (code != 0 || faults == 0) return code;
    engine::Log::Error("arcade: the scene faulted {} times (see above)", faults);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Read first, so that the start time given to the front end also covers parsing and set-up.
    const auto start = std::chrono::steady_clock::now();
    const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    // Without options there is nothing to play, and the parser has already chosen the exit code.
    if (!parsed.options) return parsed.exitCode;
    try {
        return Run(*parsed.options, start);
    } catch (const std::exception& error) {
        engine::Log::Error("arcade: {}", error.what());
        return 1;
    }
}
