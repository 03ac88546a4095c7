#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct RunOptions {
    // Empty opens the launcher in a window and the demo headless.
    std::string game;
    bool headless = false;
    bool autoplay = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    // Stop once this many levels have been played (won or lost).
    std::optional<int> levels;
    std::optional<double> fixedDelta;
    std::uint64_t seed = 0;
    std::filesystem::path dataDirectory;
    // As named by --content; the run replaces it with the content it finds.
    std::filesystem::path contentDirectory;
    std::filesystem::path screenshot;
    int screenshotFrame = 1;
    // A test aid: a left click at window point {x, y} (from the top left) pressed at frame
    // pressFrame and released at the next, sent through the window's event queue.
    std::vector<int> pressAt;
    int pressFrame = 1;
    // With {x, y}: the press is dragged there over dragFrames frames before its release.
    std::vector<int> dragTo;
    int dragFrames = 10;
    // --record and --replay files; empty when not asked for.
    std::filesystem::path record;
    std::filesystem::path replay;
    // The UI font; empty looks for DejaVu Sans.
    std::filesystem::path fontFile;
    std::string culture;
    std::string logLevel = "info";
};

// Parses argv; on --help, --version or an error, returns the exit code to end with instead:
// 0, or 2 for a command line that cannot be run.
struct ParsedCommandLine {
    std::optional<RunOptions> options;
    int exitCode = 0;
};
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
