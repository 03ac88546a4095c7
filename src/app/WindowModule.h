#pragma once

#include "app/RunOptions.h"
#include "engine/input/InputRecording.h"

#include <optional>

namespace engine {
class SettingsStore;
}

namespace app {

// The window run lives in a module of its own, loaded only by a run that opens a window, so that
// a headless run never maps SDL, GL and the libraries they bring (most of its start-up time).
// Runs RunInWindow from it and returns its exit code; 1, with the reason in the log, when the
// module cannot be loaded.
int RunInWindowModule(const RunOptions& options,
                      const std::optional<engine::InputRecording>& replay,
                      engine::SettingsStore& settings);

}  // namespace app
