#pragma once

#include <string>

namespace app {

// The one JSON line a headless run prints at its end, for scripts and benchmarks.
struct RunSummary {
    int levelsPlayed = 0;
    int won = 0;
    int lost = 0;
    long long money = 0;
    int frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double firstFrameSeconds = 0.0;

    std::string ToJson() const;
};

}  // namespace app
