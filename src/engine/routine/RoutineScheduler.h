#pragma once

#include "engine/core/FrameLoopKey.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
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
    struct Entry {
        RoutineState state;
        Routine routine;
        Component* owner;
        std::uint64_t id;
        bool finished = false;
        bool resuming = false;
    };

    bool IsDue(Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void RemoveFinished();
    Entry* Find(RoutineHandle routine) const;

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    Entry* _resuming = nullptr;  // the innermost routine being resumed
    std::uint64_t _nextId = 1;
    std::uint64_t _endOfFramePasses = 0;
};

}  // namespace engine
