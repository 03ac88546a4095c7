#include "engine/platform/FrontEnd.h"

#include "engine/core/Application.h"

#include <cmath>

namespace engine {
namespace {

// A sum of frame times lands a hair below the time limit it should reach (0.1 as 0.09999999).
constexpr double SecondsTolerance = 1e-9;

}  // namespace

FrontEnd::FrontEnd(Limits limits, Clock::time_point start) : _limits(limits), _start(start) {}

bool FrontEnd::Continues(const Application& application, const Result& progress) const {
    if (application.QuitRequested()) return false;
    if (_limits.frames && progress.frames >= *_limits.frames) return false;
    return !_limits.seconds || progress.simulatedSeconds + SecondsTolerance < *_limits.seconds;
}

void FrontEnd::RunFrame(Application& application, double deltaSeconds, Result& progress) {
    application.RunFrame(deltaSeconds);
    if (progress.frames++ == 0) {
        progress.firstFrameWallSeconds = WallSecondsNow();
        _secondsSum = _secondsCarry = 0.0;
    }
    // Neumaier's summation: the carry keeps the low bits each addition rounds away.
    const double sum = _secondsSum + deltaSeconds;
    _secondsCarry += std::abs(_secondsSum) >= std::abs(deltaSeconds)
                         ? (_secondsSum - sum) + deltaSeconds
                         : (deltaSeconds - sum) + _secondsSum;
    _secondsSum = sum;
    progress.simulatedSeconds = _secondsSum + _secondsCarry;
}

void FrontEnd::Finish(Result& progress) const {
    progress.wallSeconds = WallSecondsNow();
}

double FrontEnd::WallSecondsNow() const {
    return std::chrono::duration<double>(Clock::now() - _start).count();
}

}  // namespace engine
