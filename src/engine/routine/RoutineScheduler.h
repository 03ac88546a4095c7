#pragma once

#include "engine/core/FrameLoopKey.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Component;
class Time;

// Runs the routines of one scene. Each routine belongs to a component and is resumed in the
// frame's routine phase or its end-of-frame phase, in the order the routines were started.
class RoutineScheduler final {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle routine) const;
    size_t RunningCount() const;

    // Resumes the routines whose game-time, real-time, next-frame or condition wait is over.
    void ResumeFramePhase(FrameLoopKey);
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame(FrameLoopKey);

    const Time& Clock() const { return _time; }
    std::uint64_t EndOfFramePasses() const { return _endOfFramePasses; }

private:
    friend void routine_detail::BeginWait(RoutineState&, std::coroutine_handle<>, WaitKind, double,
                                          std::function<bool()>);

    struct Entry {
        RoutineState state;
        Routine routine;
        Component* owner;
        bool finished = false;
        bool resuming = false;
    };

    // A routine waiting for a point of one clock; the earliest on top.
    struct Timed {
        double until;
        std::uint64_t id;
        friend bool operator>(const Timed& a, const Timed& b) { return a.until > b.until; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    void Queue(const RoutineState& state);
    // Moves the queued ids into `taken` and leaves the queue empty; the two lists swap their
    // storage, so that a pass allocates nothing once the lists have grown.
    static std::vector<std::uint64_t>& Take(std::vector<std::uint64_t>& queued,
                                            std::vector<std::uint64_t>& taken);
    static void TakeDue(TimedQueue& queue, double now, std::vector<std::uint64_t>& due);
    bool IsDue(Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void RemoveFinished();
    Entry* Find(RoutineHandle routine) const;

    // A routine's id beside it: finding one by its id reads no other routine.
    struct Slot {
        std::uint64_t id;
        std::unique_ptr<Entry> entry;
    };

    const Time& _time;
    std::vector<Slot> _entries;  // in the order the routines were started, so by ascending id
    // The ids of the routines a frame phase may resume, queued as their waits begin, so that the
    // phase looks at no routine whose time is not yet there. Stopped ones drop out as they come up.
    std::vector<std::uint64_t> _polled;        // the next frame and condition waits
    std::vector<std::uint64_t> _atEndOfFrame;  // the end-of-frame waits
    TimedQueue _byGameTime;
    TimedQueue _byRealTime;
    Entry* _resuming = nullptr;  // the innermost routine being resumed
    std::uint64_t _nextId = 1;
    std::uint64_t _endOfFramePasses = 0;
    std::vector<std::uint64_t> _finishedIds;  // finished since the last removal
    // What a pass works through, kept from pass to pass with its storage.
    std::vector<std::uint64_t> _due;
    std::vector<std::uint64_t> _removing;
};

}  // namespace engine
