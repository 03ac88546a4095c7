#pragma once

#include <chrono>
#include <optional>

namespace engine {

class Application;

// What drives an application's frames: a desktop window or the headless loop. Both stop at the
// same limits, counted here once.
class FrontEnd {
public:
    using Clock = std::chrono::steady_clock;

    // A run stops by itself after this many frames, or once this much game time has run.
    struct Limits {
        std::optional<int> frames;
        std::optional<double> seconds;
    };

    struct Result {
        int frames = 0;
        // The frame times handed to the application, summed.
        double simulatedSeconds = 0.0;
        // Real seconds from the front end's start time to the end of its first frame, and to
        // the end of the run.
        double firstFrameWallSeconds = 0.0;
        double wallSeconds = 0.0;
    };

    virtual ~FrontEnd() = default;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Frames until the application quits, a limit is reached or the front end stops.
    virtual Result Run(Application& application) = 0;

protected:
    // Wall times are measured from `start`, such as the moment the process started.
    explicit FrontEnd(Limits limits, Clock::time_point start = Clock::now());

    // True while the application has not quit and no limit is reached.
    bool Continues(const Application& application, const Result& progress) const;
    // Runs one frame of the application and counts it.
    void RunFrame(Application& application, double deltaSeconds, Result& progress);
    // Notes the run's end in the result.
    void Finish(Result& progress) const;

private:
    double WallSecondsNow() const;

    Limits _limits;
    Clock::time_point _start;
    // The simulated seconds as a compensated sum, so that a run of fixed frame times adds up to
    // frames times the frame time and not a hair below it.
    double _secondsSum = 0.0;
    double _secondsCarry = 0.0;
};

}  // namespace engine
