#include "app/bots/AutoplayOptions.h"

#include <unistd.h>

#include <cstdio>

namespace app {

TrainAutoplay::Settings AutoplaySettings(const RunOptions& options) {
    TrainAutoplay::Settings settings;
    settings.policy = ParseAutoplayPolicy(options.autoplay).value_or(AutoplayPolicy::Buyer);
    settings.levels = options.levels;
    settings.lines = stdout;
    // A long run says how far it is, but only to a person watching.
    settings.progress = isatty(STDERR_FILENO) ? stderr : nullptr;
    return settings;
}

bool CastleBotPlays(const RunOptions& options) {
    return !options.autoplay.empty() && options.game == "castle";
}

bool TrainBotPlays(const RunOptions& options) {
    return !options.autoplay.empty() && !CastleBotPlays(options);
}

}  // namespace app
