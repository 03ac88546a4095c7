#pragma once

#include "app/bots/AutoplayPolicy.h"
#include "app/bots/LevelRecord.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

// One autoplay session over many scene loads: puts a bot into every train scene, prints a JSON
// line per level played and ends the run after the levels asked for.
class TrainAutoplay final {
public:
    struct Settings {
        AutoplayPolicy policy = AutoplayPolicy::Buyer;
        std::optional<int> levels;  // none: play until the run's limits
        std::FILE* lines = nullptr;  // the per-level lines; none prints nothing
        std::FILE* progress = nullptr;  // a terminal for the progress line, or none
    };

    explicit TrainAutoplay(const Settings& settings) : settings(settings) {}

    const Settings settings;

    // Adds this session's bot to a freshly built train scene.
    void Attach(engine::Scene& scene);
    // Called by the bot as its scene goes, once the level it played has ended; true when that
    // was the last level asked for.
    bool LevelEnded(const LevelRecord& record);
    const std::vector<LevelRecord>& Records() const { return _records; }
    // Ends the session: levels that end later (as the run's scene goes) print nothing, and the
    // progress line is cleared so that what follows starts on a clean line.
    void Finish();

private:
    void ShowProgress() const;

    std::vector<LevelRecord> _records;
    bool _finished = false;
};

}  // namespace app
