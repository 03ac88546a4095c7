#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/OwnedTrack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LoopType : std::uint8_t {
    // Every pass runs from the start to the end.
    Restart,
    // Passes alternate: start to end, then back.
    Yoyo,
};

// One running tween, made and owned by the TweenService. Set it up with the chaining setters
// right after creating it: they take effect when it starts, at its first update after the delay.
// Keep it in a Handle<Tween>, which tests false once it has completed or been killed; the service
// frees it at the end of the Update that ended it (the next one if it was killed outside one).
// Aligned to a cache line: a frame reads the first two, the tween's clock and its track (see the
// members).
class alignas(64) Tween final {
public:
    static constexpr int InfiniteLoops = -1;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    // Its own lifetime ends first, as when it was the last member: the callback and the track
    // may hold what watches it.
    ~Tween() { _life.End(); }

    Tween& SetEase(Ease ease);
    // `loops` counts passes: 2 loops in yoyo go there and back. Any negative count loops
    // forever; 0 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given at creation is a speed in units (degrees for rotations) a second;
    // the duration becomes the distance at the start divided by it. Shakes ignore it.
    Tween& SetSpeedBased(bool speedBased = true);
    // Runs on the unscaled frame time, so a time scale of 0 does not stop it.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> call);

    // With `complete`, first jumps to where the last pass ends (the current one when looping
    // forever) and calls OnComplete.
    void Kill(bool complete = false);
    // Back to the start values with the delay ahead again, paused; alive until killed.
    void Rewind();

    bool IsActive() const { return _life.IsAlive(); }
    bool IsComplete() const { return _complete; }
    // Asks the memory for what a frame reads, the lines up to the track's end, for the service's
    // pass to call a few tweens ahead: a battle's tweens are thousands, in slots all over their
    // storage.
    void Prefetch() const {
        const auto* first = reinterpret_cast<const char*>(this);
        const auto* end = reinterpret_cast<const char*>(&_loops);
        for (const char* line = first; line < end; line += alignof(Tween)) __builtin_prefetch(line);
    }
    const Lifetime& Life() const { return _life; }

private:
    friend class TweenService;

    // The service makes or hands over the track right after.
    Tween(const Lifetime& target, std::string name, float duration);

    bool Targets(const Lifetime& target) const { return _target.Watches(target); }
    // Runs a call of game code as Guarded does, reading the name for the log only once it threw.
    template <typename Call>
    bool Guard(std::string_view what, Call&& call);
    // A frame time as tweens take it: a NaN, an infinity or a negative time is 0.
    static float FrameTime(float deltaTime);
    // Called once per frame by the service with both frame times, each through FrameTime.
    void Advance(float scaledDelta, float unscaledDelta);
    bool Start();
    // Once the pass time has reached the duration: true when the last pass is over.
    bool EndPasses();
    // Writes the value at linear progress of the current pass; false (and killed) if it threw.
    bool WriteAt(float progress);
    // Writes the end of the last pass, then ends and calls OnComplete.
    void Complete();
    bool Infinite() const { return _loops < 0; }
    bool Reversed(int pass) const { return _loopType == LoopType::Yoyo && pass % 2 == 1; }

    // What a frame reads of the tween, together in the first cache line: the service's liveness
    // test, the target's and the clock.
    Lifetime _life;
    Lifetime::Watcher _target;
    // A speed until a speed-based tween starts.
    float _duration;
    float _delayLeft = 0.0f;
    float _passTime = 0.0f;
    // For infinite loops only its parity is kept.
    int _pass = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _started = false;
    bool _paused = false;
    // What a frame leaves alone: read when the tween starts, ends a pass, completes or fails.
    bool _complete = false;
    bool _speedBased = false;
    // From the end of the first line: what a frame reads of the track lies in the second. The
    // room fills the slot up to the members after it.
    OwnedTrack<112> _track;
    int _loops = 1;
    float _delay = 0.0f;
    std::string _name;
    std::function<void()> _onComplete;
};

}  // namespace engine
