#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

void routine_detail::BeginWait(RoutineState& state, std::coroutine_handle<> at, WaitKind kind,
                               double seconds, std::function<bool()> condition) {
    const Time& clock = state.scheduler->Clock();
    state.resumePoint = at;
    state.wait = kind;
    state.condition = std::move(condition);
    state.frameSet = clock.FrameCount();
    state.endOfFramePassSet = state.scheduler->EndOfFramePasses();
    if (kind == WaitKind::GameSeconds) state.until = clock.GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) state.until = clock.RealTime() + seconds;
    state.scheduler->Queue(state);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) entry->routine.Reset();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine._handle) return {};
    auto entry = std::make_unique<Entry>(Entry{{}, std::move(routine), &owner});
    entry->state.scheduler = this;
    entry->state.id = _nextId++;
    entry->state.resumePoint = entry->routine._handle;
    entry->routine._handle.promise().state = &entry->state;
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    ++owner._routineCount;
    Resume(started);
    return started.finished ? RoutineHandle() : RoutineHandle(started.state.id);
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    if (Entry* entry = Find(routine)) Finish(*entry);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // From the newest back, since an object that stops its routines mostly started them lately,
    // and no further than the owner's count of running routines: a pooled object switched off
    // must not cost a walk over every routine of the scene.
    int left = owner._routineCount;
    // A routine that switches its own object off (a pooled effect returning) is the one running.
    if (_resuming != nullptr && _resuming->owner == &owner && !_resuming->finished) {
        --left;
        Finish(*_resuming);
    }
    for (auto entry = _entries.rbegin(); left > 0 && entry != _entries.rend(); ++entry) {
        if ((*entry)->owner != &owner || (*entry)->finished) continue;
        --left;
        Finish(**entry);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    return Find(routine) != nullptr;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const auto& entry) { return !entry->finished; }));
}

bool RoutineScheduler::IsDue(Entry& entry) const {
    const RoutineState& state = entry.state;
    if (state.wait == WaitKind::EndOfFrame || _time.FrameCount() <= state.frameSet) return false;
    switch (state.wait) {
        case WaitKind::GameSeconds:
            return _time.GameTime() + Time::Tolerance >= state.until;
        case WaitKind::RealSeconds:
            return _time.RealTime() + Time::Tolerance >= state.until;
        case WaitKind::Until: {
            bool holds = false;
            const bool ok = Guarded(entry.owner->GetObject().Name(), "routine condition",
                                    [&] { holds = state.condition(); });
            if (!ok) entry.finished = true;
            return ok && holds;
        }
        default:
            return true;
    }
}

void RoutineScheduler::Queue(const RoutineState& state) {
    switch (state.wait) {
        case WaitKind::GameSeconds:
            _byGameTime.push({state.until, state.id});
            break;
        case WaitKind::RealSeconds:
            _byRealTime.push({state.until, state.id});
            break;
        case WaitKind::NextFrame:
        case WaitKind::Until:
            _polled.push_back(state.id);
            break;
        case WaitKind::EndOfFrame:
            _atEndOfFrame.push_back(state.id);
            break;
        default:
            break;
    }
}

// The same test of the clock as IsDue's, so a routine left in the queue is one not due.
void RoutineScheduler::TakeDue(TimedQueue& queue, double now, std::vector<std::uint64_t>& due) {
    while (!queue.empty() && now + Time::Tolerance >= queue.top().until) {
        due.push_back(queue.top().id);
        queue.pop();
    }
}

void RoutineScheduler::ResumeFramePhase(FrameLoopKey) {
    // Taken before any resumes: the waits that begin during this pass, and those of routines
    // started during it, are queued for the next one.
    std::vector<std::uint64_t> due = std::exchange(_polled, {});
    TakeDue(_byGameTime, _time.GameTime(), due);
    TakeDue(_byRealTime, _time.RealTime(), due);
    std::sort(due.begin(), due.end());  // in the order the routines were started
    for (const std::uint64_t id : due) {
        Entry* const entry = Find(RoutineHandle(id));
        if (entry == nullptr) continue;
        if (IsDue(*entry))
            Resume(*entry);
        else if (entry->finished)
            Finish(*entry);
        else
            Queue(entry->state);
    }
    RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame(FrameLoopKey) {
    ++_endOfFramePasses;
    // Taken before any resumes, as in the frame phase: a wait that begins during this pass is
    // for the next one.
    std::vector<std::uint64_t> waiting = std::exchange(_atEndOfFrame, {});
    std::sort(waiting.begin(), waiting.end());  // in the order the routines were started
    for (const std::uint64_t id : waiting) {
        Entry* const entry = Find(RoutineHandle(id));
        if (entry == nullptr || entry->state.wait != WaitKind::EndOfFrame) continue;
        if (entry->state.endOfFramePassSet < _endOfFramePasses)
            Resume(*entry);
        else
            Queue(entry->state);
    }
    RemoveFinished();
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.resuming = true;
    entry.state.wait = WaitKind::None;
    Entry* const outer = std::exchange(_resuming, &entry);
    entry.state.resumePoint.resume();
    _resuming = outer;
    entry.resuming = false;
    const auto& root = entry.routine._handle;
    if (root.done()) {
        if (root.promise().exception) {
            Guarded(entry.owner->GetObject().Name(), "routine",
                    [&] { std::rethrow_exception(root.promise().exception); });
        }
        entry.finished = true;
    }
    if (entry.finished) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    _finishedToRemove = true;
    if (entry.resuming || !entry.routine._handle) return;  // Resume frees a frame in use
    --entry.owner->_routineCount;
    entry.routine.Reset();
}

void RoutineScheduler::RemoveFinished() {
    if (!std::exchange(_finishedToRemove, false)) return;
    std::erase_if(_entries, [](const auto& entry) { return entry->finished && !entry->resuming; });
}

// Entries stay in the order they were started, so their ids ascend.
RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle routine) const {
    if (!routine) return nullptr;
    const auto at = std::lower_bound(
        _entries.begin(), _entries.end(), routine._id,
        [](const std::unique_ptr<Entry>& entry, std::uint64_t id) { return entry->state.id < id; });
    if (at == _entries.end() || (*at)->state.id != routine._id || (*at)->finished) return nullptr;
    return at->get();
}

}  // namespace engine
