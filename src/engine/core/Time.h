#pragma once

namespace engine {

// The game clock, advanced once per frame by the application. Game code reads time only from
// here, so a paused or fixed-step game behaves the same.
class Time final {
public:
    // Seconds of game time this frame: the real frame time capped at MaximumDeltaTime, times
    // the time scale. Inside a fixed step it is the fixed step.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float MaximumDeltaTime() const { return MaxDeltaTime; }

    // Game time since start: the sum of DeltaTime.
    double GameTime() const { return _gameTime; }
    // Real time since start: the sum of the unscaled frame times.
    double RealTime() const { return _realTime; }

    float TimeScale() const { return _timeScale; }
    // Negative scales are refused with an error in the log.
    void SetTimeScale(float scale);

    int FrameCount() const { return _frameCount; }
    int TargetFrameRate() const { return _targetFrameRate; }
    // A value <= 0 means "as fast as the front end can".
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    bool InFixedStep() const { return _inFixedStep; }

    // Waits compare clocks with this tolerance, so that a sum of float frame times that lands a
    // hair below the wait (0.7 as 0.69999999) still ends the wait on that frame.
    static constexpr double Tolerance = 1e-5;
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;

private:
    friend class Application;
    void BeginFrame(double unscaledDeltaSeconds);
    // True while the accumulator holds another fixed step; consumes it.
    bool TakeFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1.0f;
    double _gameTime = 0.0;
    double _realTime = 0.0;
    double _fixedAccumulator = 0.0;
    int _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

}  // namespace engine
