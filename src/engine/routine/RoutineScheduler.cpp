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
    for (auto& slot : _entries) slot.entry->routine.Reset();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine._handle) return {};
    auto entry = std::make_unique<Entry>(Entry{{}, std::move(routine), &owner});
    entry->state.scheduler = this;
    entry->state.id = _nextId++;
    entry->state.resumePoint = entry->routine._handle;
    entry->routine._handle.promise().state = &entry->state;
    Entry& started = *entry;
    _entries.push_back({started.state.id, std::move(entry)});
    ++owner._routineCount;
    Resume(started);
    return started.finished ? RoutineHandle() : RoutineHandle(started.state.id);
}

// A routine may stop itself: it is then only marked, and Resume frees it once it suspends.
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
    for (auto slot = _entries.rbegin(); left > 0 && slot != _entries.rend(); ++slot) {
        Entry& entry = *slot->entry;
        if (entry.owner != &owner || entry.finished) continue;
        --left;
        Finish(entry);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    return Find(routine) != nullptr;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const Slot& slot) { return !slot.entry->finished; }));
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
            const auto name = [&entry]() -> std::string_view {
                return entry.owner->GetObject().Name();
            };
            const bool ok = Guarded(name, "routine condition", [&] { holds = state.condition(); });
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

std::vector<std::uint64_t>& RoutineScheduler::Take(std::vector<std::uint64_t>& queued,
                                                   std::vector<std::uint64_t>& taken) {
    taken.clear();
    std::swap(queued, taken);
    return taken;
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
    std::vector<std::uint64_t>& due = Take(_polled, _due);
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
    std::vector<std::uint64_t>& waiting = Take(_atEndOfFrame, _due);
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
    // A routine can start another, which nests a Resume, so the outer one is put back afterwards.
    Entry* const outer = std::exchange(_resuming, &entry);
    entry.state.resumePoint.resume();
    _resuming = outer;
    entry.resuming = false;
    const auto& root = entry.routine._handle;
    if (root.done()) {
        if (root.promise().exception) {
            // Rethrown inside the guard to report it under the owner's name, and before Finish
            // destroys the frame that holds the exception.
            Guarded(entry.owner->GetObject().Name(), "routine",
                    [&] { std::rethrow_exception(root.promise().exception); });
        }
        entry.finished = true;
    }
    // Also frees a routine that was stopped while it ran, which Finish could not do then.
    if (entry.finished) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    _finishedIds.push_back(entry.state.id);
    if (entry.resuming || !entry.routine._handle) return;  // Resume frees a frame in use
    --entry.owner->_routineCount;
    entry.routine.Reset();
}

// The finished ones are found by their ids, which the list keeps beside each routine in the
// order they were started: the pass reads no routine that did not finish.
void RoutineScheduler::RemoveFinished() {
    if (_finishedIds.empty()) return;
    std::vector<std::uint64_t>& finished = Take(_finishedIds, _removing);
    std::sort(finished.begin(), finished.end());
    auto next = finished.begin();
    size_t kept = 0;
    for (Slot& slot : _entries) {
        while (next != finished.end() && *next < slot.id) ++next;
        const bool candidate = next != finished.end() && *next == slot.id;
        // A routine that ends while it is being resumed goes once its resume returns.
        if (candidate && !slot.entry->resuming) continue;
        if (candidate) _finishedIds.push_back(slot.id);
        if (&_entries[kept] != &slot) _entries[kept] = std::move(slot);
        ++kept;
    }
    _entries.resize(kept);
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle routine) const {
    if (!routine) return nullptr;
    const auto at =
        std::lower_bound(_entries.begin(), _entries.end(), routine._id,
                         [](const Slot& slot, std::uint64_t id) { return slot.id < id; });
    if (at == _entries.end() || at->id != routine._id || at->entry->finished) return nullptr;
    return at->entry.get();
}

}  // namespace engine
