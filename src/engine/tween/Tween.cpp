#include "engine/tween/Tween.h"

#include "engine/core/Guard.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Pass ends compare with the clock's tolerance, so that frame times summing a hair below the
// duration (0.3 as 0.29999998) still end the pass on that frame, as routine waits do.
constexpr float Tolerance = static_cast<float>(Time::Tolerance);

// Written so that a NaN becomes 0.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

}  // namespace

Tween::Tween(const Lifetime& target, std::string name, float duration)
    : _target(target),
      _duration(NonNegative(duration)),
      _name(std::move(name)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 plays one pass.
    _loops = loops < 0 ? InfiniteLoops : std::max(loops, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    _speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = NonNegative(seconds);
    _delayLeft = _delay;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    _onComplete = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !_target.Expired() && (_started || Start())) Complete();
    _life.End();
}

void Tween::Rewind() {
    if (!IsActive()) return;
    _pass = 0;
    _passTime = 0.0f;
    if (_started && !_target.Expired()) WriteAt(0.0f);
    _delayLeft = _delay;
    _paused = true;
}

template <typename Call>
bool Tween::Guard(std::string_view what, Call&& call) {
    return Guarded([this]() -> std::string_view { return _name; }, what, call);
}

float Tween::FrameTime(float deltaTime) {
    return std::isfinite(deltaTime) ? NonNegative(deltaTime) : 0.0f;
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (_target.Expired()) {
        _life.End();
        return;
    }
    if (_paused) return;
    float deltaTime = _unscaled ? unscaledDelta : scaledDelta;
    if (_delayLeft > 0.0f) {
        _delayLeft -= deltaTime;
        if (_delayLeft > Tolerance) return;
        deltaTime = NonNegative(-_delayLeft);
        _delayLeft = 0.0f;
    }
    if (!_started && !Start()) return;
    _passTime += deltaTime;
    if (!(_passTime + Tolerance < _duration) && EndPasses()) {
        Complete();
        return;
    }
    WriteAt(_duration > 0.0f ? std::min(1.0f, _passTime / _duration) : 1.0f);
}

bool Tween::Start() {
    _started = true;
    if (!Guard("tween getter", [this] { _track->Capture(); })) {
        _life.End();
        return false;
    }
    if (_speedBased) {
        if (const std::optional<float> distance = _track->Distance()) {
            _duration = _duration > 0.0f ? NonNegative(*distance / _duration) : 0.0f;
        }
    }
    return true;
}

bool Tween::EndPasses() {
    if (_duration <= Tolerance) {
        // Passes too short to play: finite loops are over, infinite ones hold at a pass end.
        _passTime = _duration;
        return !Infinite();
    }
    // A long frame may end several passes at once.
    const double ended = std::floor((double{_passTime} + Tolerance) / _duration);
    if (!Infinite() && _pass + ended >= _loops) return true;
    _passTime = NonNegative(static_cast<float>(_passTime - ended * _duration));
    _pass = Infinite() ? (_pass + static_cast<int>(std::fmod(ended, 2.0))) % 2
                       : _pass + static_cast<int>(ended);
    return false;
}

bool Tween::WriteAt(float progress) {
    const float t = Reversed(_pass) ? 1.0f - progress : progress;
    if (Guard("tween setter", [&] { _track->Apply(Eased(_ease, t)); })) return true;
    _life.End();
    return false;
}

void Tween::Complete() {
    if (!Infinite()) _pass = _loops - 1;
    if (!WriteAt(1.0f)) return;
    _complete = true;
    _life.End();
    // Moved out first: the call may set a new OnComplete on this tween.
    const std::function<void()> call = std::move(_onComplete);
    if (call) Guard("tween OnComplete", call);
}

}  // namespace engine
