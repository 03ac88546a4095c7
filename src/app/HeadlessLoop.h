#pragma once

#include "app/RunOptions.h"
#include "app/RunSummary.h"

#include <chrono>

namespace engine {
class Application;
}

namespace app {

// Steps the application on a fixed frame time until it quits or a --frames/--seconds/--levels limit is
// reached, and records frames and times in the summary.
void RunHeadless(engine::Application& application, const RunOptions& options,
                 std::chrono::steady_clock::time_point processStart, RunSummary& summary);

}  // namespace app
