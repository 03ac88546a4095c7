#pragma once

#include "app/RunOptions.h"
#include "engine/input/InputRecording.h"

#include <optional>

namespace engine {
class SettingsStore;
}

namespace app {

// The exit code of a window run that finds no display, so that scripts can fall back to a
// headless run.
inline constexpr int NoDisplayExitCode = 3;

// Plays in a desktop window until it is closed or a --frames/--seconds limit is reached.
// With `replay`, its input is played into the window's. Returns the exit code: 0,
// NoDisplayExitCode, or 1 when a screenshot asked for was not written.
int RunInWindow(RunOptions options, const std::optional<engine::InputRecording>& replay,
                engine::SettingsStore& settings);

// RunInWindow as the window module exports it, by a name that dlsym finds.
using WindowRunFunction = int(const RunOptions& options,
                              const std::optional<engine::InputRecording>& replay,
                              engine::SettingsStore& settings);
inline constexpr const char* WindowRunEntry = "ArcadeRunInWindow";

}  // namespace app

extern "C" app::WindowRunFunction ArcadeRunInWindow;
