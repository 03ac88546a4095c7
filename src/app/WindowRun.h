#pragma once

#include "app/RunOptions.h"

namespace engine {
class SettingsStore;
}

namespace app {

// The exit code of a window run that finds no display, so that scripts can fall back to a
// headless run.
inline constexpr int NoDisplayExitCode = 3;

// Plays in a desktop window until it is closed or a --frames/--seconds limit is reached.
// Returns the exit code: 0, NoDisplayExitCode, or 1 when a screenshot asked for was not written.
int RunInWindow(const RunOptions& options, engine::SettingsStore& settings);

}  // namespace app
