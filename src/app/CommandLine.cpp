#include "app/RunOptions.h"

#include "engine/prefs/SettingsStore.h"

#include <CLI/CLI.hpp>

namespace app {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    RunOptions options;
    options.dataDirectory = engine::SettingsStore::DefaultDataDirectory();
    options.contentDirectory = ARCADE_CONTENT_DIR;
    CLI::App cli{"arcade: casual 3D games"};
    cli.add_option("game", options.game,
                   "What to play: train, castle, launcher or demo (default: the launcher in a "
                   "window, the demo headless)")
        ->check(CLI::IsMember({"demo", "launcher", "train", "castle"}));
    cli.add_flag("--headless", options.headless, "Run without a window, on a fixed time step");
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--levels", options.levels, "Stop after this many levels played")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", options.fixedDelta, "Fixed frame time in seconds (headless: 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--data-dir", options.dataDirectory, "Where settings and logs are kept")
        ->capture_default_str();
    cli.add_option("--content", options.contentDirectory, "Directory of the game content")
        ->capture_default_str();
    cli.add_option("--screenshot", options.screenshot, "Write a PNG screenshot to this file");
    cli.add_option("--at-frame", options.screenshotFrame, "Frame of the screenshot")
        ->check(CLI::PositiveNumber);
    cli.add_option("--press-at", options.pressAt,
                   "Test aid: a left click at window point X,Y (pixels from the top left)")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--press-frame", options.pressFrame,
                   "Test aid: the frame of the --press-at press; the release is a frame later")
        ->check(CLI::PositiveNumber);
    cli.add_option("--font", options.fontFile, "UI font file (default: DejaVu Sans)");
    cli.add_option("--culture", options.culture, "Number format culture (en, de, ...)");
    cli.add_option("--log-level", options.logLevel, "info, error or off")
        ->check(CLI::IsMember({"info", "error", "off"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, cli.exit(error)};
    }
    return {options, 0};
}

}  // namespace app
