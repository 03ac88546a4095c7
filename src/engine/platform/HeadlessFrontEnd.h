#pragma once

#include "engine/platform/FrontEnd.h"

#include <optional>

namespace engine {

// Runs an application with no window and no real clock: frame after frame of a fixed frame
// time, as fast as the machine allows. Tests, bots and benchmarks run this way.
class HeadlessFrontEnd final : public FrontEnd {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    struct Settings {
        Limits limits;
        std::optional<double> fixedDelta;  // DefaultFrameSeconds when not set
        Clock::time_point start = Clock::now();
    };

    explicit HeadlessFrontEnd(const Settings& settings);

    Result Run(Application& application) override;

private:
    double _frameSeconds;
};

}  // namespace engine
