#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct RunOptions {
    std::string game = "demo";
    bool headless = false;
    bool autoplay = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<double> fixedDelta;
    std::uint64_t seed = 0;
    std::filesystem::path dataDirectory;
    std::filesystem::path contentDirectory;
    std::filesystem::path screenshot;
    int screenshotFrame = 1;
    std::string culture;
    std::string logLevel = "info";
};

// Parses argv; on --help or an error, returns the exit code to end with instead.
struct ParsedCommandLine {
    std::optional<RunOptions> options;
    int exitCode = 0;
};
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
