#pragma once

#include <chrono>

namespace engine {

// Keeps frames at a target rate on a steady clock and measures the real time between them.
// The schedule advances one period per frame; a frame more than a whole period late moves the
// schedule on rather than hurrying later frames to catch up.
class FramePacer final {
public:
    using Clock = std::chrono::steady_clock;

    // Frames a second; a rate <= 0 never waits.
    void SetTargetFrameRate(int framesPerSecond);

    // Starts a frame at `now` and returns the seconds of real time since the previous one began.
    // The first frame, and the first after Restart, count one period.
    double BeginFrame(Clock::time_point now);
    // How long to wait from `now` until the next frame is due; zero when it is due already.
    Clock::duration WaitBeforeNextFrame(Clock::time_point now) const;
    // After a pause (a minimised window), so that the pause does not count as frame time.
    void Restart() { _running = false; }

private:
    Clock::duration Period() const;

    int _framesPerSecond = 60;
    bool _running = false;
    Clock::time_point _frameStart;
    Clock::time_point _nextDue;
};

}  // namespace engine
