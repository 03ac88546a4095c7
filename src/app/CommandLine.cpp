/*
 * Turns the program's arguments into RunOptions, or into an exit code when the program should stop
 * at once. Each option is bound to a field and checked by a validator as it is read; CheckTogether
 * then tests the combinations no single option can judge. Problems at either stage are thrown as
 * CLI11 parse errors and end in one handler, which prints the message and picks the exit code. The
 * default data directory is filled in last, after everything has passed.
 */
#include "app/BuildInfo.h"
#include "app/ContentLocation.h"
#include "app/RunOptions.h"

#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Culture.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// Bounds that keep every run finite and every frame count inside an int.
constexpr int MaxFrames = 100'000'000;
constexpr double MaxSeconds = 1'000'000.0;
// The separate ranges do not bound the number of frames: 1,000,000 s in steps of 0.0001 s would be
// 10,000,000,000 frames. CheckTogether compares the quotient with MaxFrames.
constexpr double MinFrameSeconds = 1e-4;
constexpr int MaxWindowPoint = 100'000;
constexpr int UsageErrorExitCode = 2;

#ifdef ARCADE_WITH_WINDOW
constexpr bool HasWindow = true;
#else
// A constant instead of a macro, so that CheckTogether can test it in a plain condition that
// compiles in both builds.
constexpr bool HasWindow = false;
#endif

// CLI11's range checks let NaN through (every comparison with it is false).
CLI::Validator FiniteBetween(double low, double high) {
    // A CLI11 validator returns an empty string to accept and a message to refuse. The bounds are
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [low, high](const std::string& text) {
            double value = 0.0;
            if (CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value >= low &&
                value <= high) {
                return std::string();
            }
            return fmt::format("expected a number from {} to {}, not {}", low, high, text);
        },
        fmt::format("NUMBER in [{} - {}]", low, high));
}

const CLI::Validator FontFile(
    [](const std::string& text) {
        // With an error code, a path that cannot be examined counts as no file instead of throwing
        // out of the validator.
        std::error_code error;
        return fs::is_regular_file(text, error) ? "" : "no file '" + text + "'";
    },
    "FILE");

const CLI::Validator DataDirectory(
    [](const std::string& text) {
        if (text.empty()) return std::string("expected a directory, not \"\"");
        std::error_code error;
        // Only something that exists and is not a directory is refused; a path that does not exist
        // yet is accepted.
        if (fs::exists(text, error) && !fs::is_directory(text, error)) {
            return "'" + text + "' is not a directory";
        }
        return std::string();
    },
    "DIR");

const CLI::Validator ContentDirectory(
    [](const std::string& text) {
        return HoldsGameContent(text) ? "" : "'" + text + "' holds no game content";
    },
    "DIR");

// Opens the file for appending, as the screenshot will, and removes it again if it was new.
bool CanWrite(const fs::path& file) {
    std::error_code error;
    // Has to be asked before fopen, which creates a missing file.
    const bool existed = fs::exists(file, error);
    // Append mode leaves an existing file's contents alone, where "wb" would empty it. Really
    // opening the file also catches a missing parent directory or a lack of permission.
    std::FILE* handle = std::fopen(file.c_str(), "ab");
    if (handle == nullptr) return false;
    std::fclose(handle);
    if (!existed) fs::remove(file, error);
    return true;
}

const CLI::Validator WritableFile(
    [](const std::string& text) {
        if (text.empty()) return std::string("expected a file name, not \"\"");
        std::error_code error;
        // Tested before CanWrite, which would refuse a directory too but with a less telling
        // message.
        if (fs::is_directory(text, error)) return "'" + text + "' is a directory";
        if (!CanWrite(text)) return "'" + text + "' cannot be written";
        return std::string();
    },
    "FILE");

const CLI::Validator KnownCulture(
    [](const std::string& text) {
        return engine::Culture::IsKnown(text)
                   ? ""
                   : "unknown culture '" + text + "': expected a language such as en, de or fr";
    },
    "CULTURE");

// Seeds take the generator's whole range, written in digits: no sign, no exponent, no wrap.
void ReadSeed(const std::string& text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. It stops at the first character that does
    // not fit, so "12x" and "1e3" fail the test of `stop` against the end, and
    // 18446744073709551616, one past the largest seed, fails with a range error.
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || stop != end) {
        throw CLI::ValidationError("--seed",
                                   fmt::format("expected a whole number from 0 to {}, not {}",
                                               std::numeric_limits<std::uint64_t>::max(), text));
    }
}

// Checks between options, once all are read.
void CheckTogether(const RunOptions& options) {
    // An empty name means that no screenshot was asked for. A build without a window refuses every
    // screenshot, with or without --headless.
    if (!options.screenshot.empty() && (options.headless || !HasWindow)) {
        throw CLI::ValidationError("--screenshot", "a headless run draws nothing to take");
    }
    const double frameSeconds =
        options.fixedDelta.value_or(engine::HeadlessFrontEnd::DefaultFrameSeconds);
    // Only a fixed frame time lets seconds be turned into frames, so a window run without --dt is
    // not checked here. With --seconds 1000000, --dt 0.001 gives 1,000,000,000 frames and is
    // refused, while --dt 0.02 gives 50,000,000 and passes.
    if (options.seconds && (options.headless || options.fixedDelta) &&
        *options.seconds / frameSeconds > MaxFrames) {
        throw CLI::ValidationError(
            "--seconds", fmt::format("{} s are more than {} frames of {} s", *options.seconds,
                                     MaxFrames, frameSeconds));
    }
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    // The options below are bound to this object's fields by reference and write to them during
    // parse, so it is declared before the parser.
    RunOptions options;
    CLI::App cli{"arcade: casual 3D games"};
    // Starting with a std::string is what lets + join the plain character pointers that follow.
    cli.set_version_flag("--version",
                         std::string("arcade ") + BuildVersion + " (commit " + BuildCommit + ")");
    cli.add_option("game", options.game,
                   "What to play: train, castle, launcher, demo or showcase (default: the "
                   "launcher in a window, the demo headless)")
        ->check(CLI::IsMember({"demo", "launcher", "train", "castle", "showcase"}));
    cli.add_flag("--headless", options.headless, "Run without a window, on a fixed time step");
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(1, MaxFrames));
    cli.add_option("--seconds", options.seconds, "Stop after this many simulated seconds")
        ->check(FiniteBetween(MinFrameSeconds, MaxSeconds));
    cli.add_option("--levels", options.levels, "Stop after this many levels played (castle)")
        ->check(CLI::Range(1, MaxFrames));
    cli.add_option("--dt", options.fixedDelta, "Fixed frame time in seconds (headless: 1/60)")
        ->check(FiniteBetween(MinFrameSeconds, 1.0));
    // Read as text and handed to ReadSeed, whose rules are stricter than the library's own number
    // conversion.
    cli.add_option_function<std::string>(
        "--seed", [&options](const std::string& text) { ReadSeed(text, options.seed); },
        "Seed of the random generator (default 0)");
    cli.add_option("--data-dir", options.dataDirectory,
                   "Where settings and logs are kept (default: $XDG_DATA_HOME/arcade)")
        ->check(DataDirectory);
    cli.add_option("--content", options.contentDirectory,
                   "Directory of the game content (default: $ARCADE_CONTENT, else the content "
                   "installed with the program, else the source tree of a build)")
        ->check(ContentDirectory);
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG screenshot to this file (window runs)")
        ->check(WritableFile);
    cli.add_option("--at-frame", options.screenshotFrame, "Frame of the screenshot")
        ->check(CLI::Range(1, MaxFrames));
    // One argument such as 300,640 is split at the comma into two values, each checked against the
    // range; a single number is refused.
    cli.add_option("--press-at", options.pressAt,
                   "Test aid: a left click at window point X,Y (pixels from the top left)")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::Range(0, MaxWindowPoint));
    cli.add_option("--press-frame", options.pressFrame,
                   "Test aid: the frame of the --press-at press; the release is a frame later")
        ->check(CLI::Range(1, MaxFrames));
    cli.add_option("--drag-to", options.dragTo,
                   "Test aid: drag the --press-at press to window point X,Y before its release")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::Range(0, MaxWindowPoint));
    cli.add_option("--drag-frames", options.dragFrames,
                   "Test aid: the frames of the --drag-to move (default 10)")
        ->check(CLI::Range(1, MaxFrames));
    cli.add_option("--record", options.record,
                   "Write the run's seed, frame time and every input event to this file")
        ->check(WritableFile);
    cli.add_option("--replay", options.replay,
                   "Play a recorded run again: its scene, seed, frame time and input")
        ->check(CLI::ExistingFile);
    cli.add_option("--font", options.fontFile, "UI font file (default: DejaVu Sans)")
        ->check(FontFile);
    cli.add_option("--culture", options.culture, "Number format culture (en, de, ...)")
        ->check(KnownCulture);
    cli.add_option("--log-level", options.logLevel, "info, error or off")
        ->check(CLI::IsMember({"info", "error", "off"}));
    try {
        cli.parse(argc, argv);
        // Stands inside the try because it throws ValidationError, a kind of ParseError, and so
        // gets the same message and exit code as a bad single option.
        CheckTogether(options);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here as well: CLI11 throws for them, and exit prints their
        // text and returns 0. Its various codes for real errors all become 2.
        const int code = cli.exit(error);
        return {std::nullopt, code == 0 ? 0 : UsageErrorExitCode};
    }
    // Empty can only mean that the option was not given, since DataDirectory refuses an empty
    // argument.
    if (options.dataDirectory.empty()) {
        options.dataDirectory = engine::SettingsStore::DefaultDataDirectory();
    }
    return {options, 0};
}

}  // namespace app
