#pragma once

#include "app/RunOptions.h"
#include "app/bots/TrainAutoplay.h"

namespace app {

// The autoplay session the command line asks for; lines go to standard output and the progress
// line to standard error when that is a terminal.
TrainAutoplay::Settings AutoplaySettings(const RunOptions& options);

// Which bot the run asks for. The castle bot presses through the application's input; the train
// bot makes its own input script per scene.
bool CastleBotPlays(const RunOptions& options);
bool TrainBotPlays(const RunOptions& options);

}  // namespace app
