#pragma once

#include "app/RunOptions.h"
#include "app/bots/TrainAutoplay.h"

namespace app {

// The autoplay session the command line asks for; lines go to standard output and the progress
// line to standard error when that is a terminal.
TrainAutoplay::Settings AutoplaySettings(const RunOptions& options);

}  // namespace app
