#pragma once

#include "engine/core/Component.h"

namespace engine {
class SettingsStore;
}

namespace app {

struct RunSummary;

// Feeds the headless summary from the castle game: when a run ends it counts the level as won
// or lost, as the victory panel shows it, and prints the run's own JSON line.
class CastleRunReport final : public engine::Component {
public:
    CastleRunReport(RunSummary& summary, bool printRuns) : _summary(summary), _printRuns(printRuns) {}

protected:
    // Before set-up: the settings store, for the level and the coins.
    void Inject(engine::Container& container) override;
    // Every frame: watches for the end of the run.
    void Step() override;

private:
    RunSummary& _summary;
    engine::SettingsStore* _settings = nullptr;
    bool _printRuns;
    bool _reported = false;
    int _frames = 0;
};

}  // namespace app
