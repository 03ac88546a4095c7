#pragma once

#include "engine/core/Component.h"

namespace app {

struct RunSummary;

// Feeds the headless summary from the train game: its balance, and each level's end.
class TrainRunReport final : public engine::Component {
public:
    explicit TrainRunReport(RunSummary& summary) : _summary(summary) {}

protected:
    void Started() override;

private:
    RunSummary& _summary;
};

}  // namespace app
