/*
 * Works on time points handed in by the caller: BeginFrame measures the last frame and schedules
 * the next, and WaitBeforeNextFrame reports the time left without sleeping.
 */
#include "engine/core/FramePacer.h"

namespace engine {
namespace {

// What one frame counts when there is no rate to take it from.
constexpr double UnpacedFrameSeconds = 1.0 / 60.0;

}  // namespace

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    // A new rate restarts the schedule, so the next frame counts one new period.
    if (framesPerSecond != _framesPerSecond) _running = false;
    _framesPerSecond = framesPerSecond;
}

FramePacer::Clock::duration FramePacer::Period() const {
    const double seconds = _framesPerSecond > 0 ? 1.0 / _framesPerSecond : UnpacedFrameSeconds;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double FramePacer::BeginFrame(Clock::time_point now) {
    const Clock::duration period = Period();
    Clock::duration elapsed = period;
    if (_running) {
        elapsed = now - _frameStart;
        // With a 10 ms period and a frame due at 50, starting at 53 makes the next due at 60,
        // starting at 65 at 75.
        _nextDue = now - _nextDue < period ? _nextDue + period : now + period;
    } else {
        _nextDue = now + period;
    }
    _running = true;
    _frameStart = now;
    return std::chrono::duration<double>(elapsed).count();
}

FramePacer::Clock::duration FramePacer::WaitBeforeNextFrame(Clock::time_point now) const {
    if (_framesPerSecond <= 0 || !_running || now >= _nextDue) return Clock::duration::zero();
    return _nextDue - now;
}

}  // namespace engine
