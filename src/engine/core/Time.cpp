/*
 * Advances game and real time each frame and hands out fixed steps from accumulated game time.
 */
#include "engine/core/Time.h"

#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0.0f) {
        Log::Error("Time: fixed step must be positive, got {}", seconds);
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Log::Error("Time: time scale must not be negative, got {}", scale);
        return;
    }
    _timeScale = scale;
}

void Time::BeginFrame(double unscaledDeltaSeconds) {
    const double unscaled = std::max(0.0, unscaledDeltaSeconds);
    _unscaledDeltaTime = static_cast<float>(unscaled);
    // A 0.5 s frame at scale 1 adds about 0.333 to game time but 0.5 to real time; with 0.02 s
    // steps that yields 16 fixed steps, the remainder carrying over.
    _deltaTime = std::min(_unscaledDeltaTime, MaxDeltaTime) * _timeScale;
    _gameTime += _deltaTime;
    _realTime += unscaled;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

bool Time::TakeFixedStep() {
    if (_fixedAccumulator + Tolerance < _fixedDeltaTime) return false;
    _fixedAccumulator -= _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

}  // namespace engine
