#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// What a suspended routine waits for; kept by the scheduler for each running routine.
struct RoutineState {
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    int frameSet = 0;
    std::uint64_t endOfFramePassSet = 0;
    // Set by the scheduler as the routine starts, so that a wait can read the clocks and be
    // queued under the routine's id.
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
};

// A timed routine: a coroutine that a component starts and that awaits the waits below, or
// another routine (which then runs inside it). Owning: destroying it frees the frame.
class [[nodiscard]] Routine final {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> self) noexcept {
                    auto next = self.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it in place; the awaiting routine goes on when it returns.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            child.promise().state->resumePoint = child;
            return child;
        }
        void await_resume() {
            if (child && child.promise().exception) {
                std::rethrow_exception(child.promise().exception);
            }
        }
    };
    // Awaiting a routine runs it in place; the awaiting routine goes on when it returns.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{_handle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

namespace routine_detail {
void BeginWait(RoutineState& state, std::coroutine_handle<> at, WaitKind kind, double seconds,
               std::function<bool()> condition = {});
}

template <WaitKind Kind>
struct TimedWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        routine_detail::BeginWait(*at.promise().state, at, Kind, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time: stops while the time scale is 0.
using WaitSeconds = TimedWait<WaitKind::GameSeconds>;
// Waits this many seconds of real time, whatever the time scale.
using WaitRealSeconds = TimedWait<WaitKind::RealSeconds>;

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        routine_detail::BeginWait(*at.promise().state, at, WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering and before destroyed objects go.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        routine_detail::BeginWait(*at.promise().state, at, WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase, from the next frame on, in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        routine_detail::BeginWait(*at.promise().state, at, WaitKind::Until, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine, to stop it or ask whether it still runs.
class RoutineHandle final {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return _id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

}  // namespace engine
