/*
 * Drives an application without a window, feeding each frame the same time step whatever the real
 * time taken. The summary is shared: the loop writes frames and times but only reads levelsPlayed,
 * which has to change while frames run.
 */
#include "app/HeadlessLoop.h"

#include "engine/core/Application.h"

namespace app {

namespace {

constexpr double DefaultFrameSeconds = 1.0 / 60.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void RunHeadless(engine::Application& application, const RunOptions& options,
                 std::chrono::steady_clock::time_point processStart, RunSummary& summary) {
    const double frameSeconds = options.fixedDelta.value_or(DefaultFrameSeconds);
    // Checked before each frame, so a limit of 0 runs none. The 1e-9 absorbs rounding, which could
    // otherwise cost one extra frame.
    const auto limitReached = [&] {
        if (options.frames && summary.frames >= *options.frames) return true;
        if (options.levels && summary.levelsPlayed >= *options.levels) return true;
        return options.seconds && summary.simulatedSeconds + 1e-9 >= *options.seconds;
    };
    while (!application.QuitRequested() && !limitReached()) {
        application.RunFrame(frameSeconds);
        if (summary.frames++ == 0) summary.firstFrameSeconds = SecondsSince(processStart);
        // Multiplied rather than summed, so rounding errors do not build up over a long run.
        summary.simulatedSeconds = summary.frames * frameSeconds;
    }
    summary.wallSeconds = SecondsSince(processStart);
}

}  // namespace app
