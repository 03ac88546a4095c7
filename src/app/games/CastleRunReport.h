#pragma once

#include "engine/core/Component.h"

#include <optional>

namespace engine {
class Application;
class SettingsStore;
}  // namespace engine

namespace app {

struct RunSummary;

// Feeds the headless summary from the castle game: when a run ends it counts the level as won
// or lost, as the victory panel shows it, prints the run's own JSON line, and quits the
// application once the asked number of levels is played.
class CastleRunReport final : public engine::Component {
public:
    CastleRunReport(RunSummary& summary, bool printRuns, std::optional<int> levels)
        : _summary(summary), _printRuns(printRuns), _levels(levels) {}

protected:
    // Before set-up: the settings store, for the level and the coins.
    void Inject(engine::Container& container) override;
    // Every frame: watches for the end of the run.
    void Step() override;

private:
    RunSummary& _summary;
    engine::SettingsStore* _settings = nullptr;
    bool _printRuns;
    std::optional<int> _levels;
    engine::Application* _application = nullptr;
    bool _reported = false;
    int _frames = 0;
};

}  // namespace app
