/*
 * Turns the run's totals into JSON; ordered_json keeps the keys in the order written, and dump
 * without an indent puts everything on one line.
 */
#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

namespace app {

std::string RunSummary::ToJson() const {
    const nlohmann::ordered_json line = {
        {"levels_played", levelsPlayed},
        {"won", won},
        {"lost", lost},
        {"money", money},
        {"frames", frames},
        {"simulated_seconds", simulatedSeconds},
        {"wall_seconds", wallSeconds},
        {"first_frame_seconds", firstFrameSeconds},
    };
    return line.dump();
}

}  // namespace app
