/*
 * Plays an object's animation states, blends from one to the next and calls the handlers of clip
 * events. Play and CrossFade only set which state runs and from what time; Animate then moves the
 * time on, ends a finished fade, poses the figure if it may be seen and fires the events passed.
 * `_current` is the running state and `_next` counts only while `_fading` is set. Both refer to
 * states by index into a set that may be shared between animators and so is never changed in
 * place.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorCulling.h"
#include "engine/core/Container.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine {
namespace {

// One empty set for all animators without states. It keeps `_states` from being null, which the
// other methods rely on when they dereference it unchecked.
const SharedAnimatorStates& NoStates() {
    static const SharedAnimatorStates none = std::make_shared<const AnimatorStates>();
    return none;
}

}  // namespace

Animator::Animator() : _states(NoStates()) {}

Animator::Animator(std::vector<AnimatorState> states)
    : _states(std::make_shared<const AnimatorStates>(std::move(states))) {}

Animator::Animator(SharedAnimatorStates states)
    : _states(states ? std::move(states) : NoStates()) {}

void Animator::Inject(Container& container) {
    _time = &GetTime();
    // The culling service is optional; without it MaySeeFigure answers true and the figure is
    // posed every frame.
    _culling = container.TryResolve<AnimatorCulling>();
}

void Animator::SetCullingMode(CullingMode mode, float boundsRadius) {
    _cullingMode = mode;
    _boundsRadius = boundsRadius;
}

// Applies the pose at the present time without advancing it and without asking the culling, for
// use outside the frame's own Animate.
void Animator::UpdatePose() {
    if (!_states->Empty()) Pose();
}

// Works on a copy, so other animators sharing the old set don't see the new state. The pose was
// bound to the old set and must be unbound; the next Pose binds it again.
void Animator::AddState(AnimatorState state) {
    auto own = std::make_shared<AnimatorStates>(*_states);
    own->Add(std::move(state));
    _states = std::move(own);
    _pose.Unbind();
}

bool Animator::HasState(StateId state) const {
    return _states->Find(state) != nullptr;
}

void Animator::Play(StateId state) {
    const AnimatorState* target = Find(state, {});
    if (target == nullptr) return;
    // Asking again for the state that already runs does not restart it, so this may be called
    // every frame. During a fade the call goes through even for the current state: the fade is
    // dropped and the state starts from 0.
    if (!_fading && _states->IndexOf(*target) == _current.state) return;
    Play(state, 0.0f);
}

void Animator::Play(std::string_view state) {
    // Looks the state up by name first, so that a failure is logged with the readable name rather
    // than the id.
    if (Find(StateId(state), state) != nullptr) Play(StateId(state));
}

// Unlike the overload without a time, this restarts the state even if it is already running, and
// it cuts off any fade.
void Animator::Play(StateId state, float normalizedTime) {
    const AnimatorState* target = Find(state, {});
    if (target == nullptr) return;
    _current = StartAt(*target, normalizedTime);
    _fading = false;
}

void Animator::CrossFade(StateId state, float normalizedDuration, float normalizedOffset) {
    const AnimatorState* target = Find(state, {});
    if (target == nullptr) return;
    // A repeated request for the state being faded to leaves the fade running instead of starting
    // it over.
    if (_fading && _next.state == _states->IndexOf(*target)) return;
    if (_fading) {
        // Only two states can blend, so a fade to a third state first jumps to the end of the
        // running one. Its target becomes the source, and its length sets the new duration.
        _current = _next;
        _fading = false;
    }
    // The duration is a share of the source state's length, not of the target's: 0.25 with a
    // source of 2 seconds gives a fade of 0.5 seconds.
    const double seconds = double(normalizedDuration) * (*_states)[_current.state].length;
    // Written as a negation so that NaN also lands here, along with zero and negative values. Pose
    // divides by `_fadeSeconds`, so a fade may start only with a positive one.
    if (!(seconds > 0.0)) {
        _current = StartAt(*target, normalizedOffset);
        return;
    }
    _next = StartAt(*target, normalizedOffset);
    _fading = true;
    _fadeSeconds = seconds;
    _fadeElapsed = 0.0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset) {
    if (Find(StateId(state), state) != nullptr) {
        CrossFade(StateId(state), normalizedDuration, normalizedOffset);
    }
}

// During a fade this still describes the state being left; the target is reported by
// GetNextStateInfo until the fade ends.
Animator::StateInfo Animator::GetCurrentStateInfo() const {
    return _states->Empty() ? StateInfo{} : Info(_current);
}

std::optional<Animator::StateInfo> Animator::GetNextStateInfo() const {
    if (!_fading) return std::nullopt;
    return Info(_next);
}

void Animator::Animate() {
    if (_states->Empty()) return;
    const double deltaTime = _time->DeltaTime();
    std::vector<std::string> passed;
    Advance(_current, deltaTime, passed);
    if (_fading) {
        // Both states run on during a fade, so events of both can fire in one frame, those of the
        // state being left first.
        Advance(_next, deltaTime, passed);
        _fadeElapsed += deltaTime;
        // The tolerance keeps rounding in the summed frame times from stretching the fade by a
        // frame. The target keeps the time it has reached and does not start again.
        if (_fadeElapsed >= _fadeSeconds - Time::Tolerance) {
            _current = _next;
            _fading = false;
        }
    }
    // Culling skips only the pose; time and events go on, so game logic hung on clip events also
    // works for figures out of view. Events fire last, since a handler may switch states or
    // destroy the object.
    if (MaySeeFigure()) Pose();
    Fire(passed);
}

bool Animator::MaySeeFigure() const {
    if (_cullingMode == CullingMode::AlwaysAnimate || _culling == nullptr) return true;
    // Asked first, as it is cheap and headless it settles every figure.
    return _culling->Drawn() && _culling->MayShow(GetTransform().Position(), _boundsRadius);
}

PoseBinding::Sample Animator::SampleOf(const Playing& playing) const {
    // The stored time keeps growing and is folded only here: at 2.5 seconds, a clip of 2 seconds
    // gives 0.5 if it loops and holds at 2 if it doesn't.
    const AnimatorState& state = (*_states)[playing.state];
    const double time = state.looping ? std::fmod(playing.time, double(state.length))
                                      : std::min(playing.time, double(state.length));
    return {playing.state, static_cast<float>(time)};
}

void Animator::Pose() {
    // Binding waits until the first pose is needed, and happens again after AddState has dropped
    // it.
    if (!_pose.IsBound()) _pose.Bind(GetObject(), *_states);
    const PoseBinding::Sample from = SampleOf(_current);
    if (!_fading) {
        _pose.Apply(*_states, from, nullptr, 0.0f);
        return;
    }
    const PoseBinding::Sample to = SampleOf(_next);
    // The weight of the target grows from 0 towards 1: 0.1 seconds into a fade of 0.5 gives 0.2.
    _pose.Apply(*_states, from, &to, static_cast<float>(_fadeElapsed / _fadeSeconds));
}

// An empty name means that the caller knows only the id. The pointer returned belongs to the
// present set, so don't keep it across AddState.
const AnimatorState* Animator::Find(StateId id, std::string_view nameForErrors) const {
    if (const AnimatorState* found = _states->Find(id)) return found;
    if (nameForErrors.empty()) {
        Log::Error("animator of '{}' has no state with id {}", GetObject().Name(), id.Value());
    } else {
        Log::Error("animator of '{}' has no state '{}'", GetObject().Name(), nameForErrors);
    }
    return nullptr;
}

// A negative start counts as 0, but one above 1 is kept: 1.5 in a state of 2 seconds starts at 3
// seconds. The last value marks the state as just begun, so Advance includes an event exactly at
// the start time.
Animator::Playing Animator::StartAt(const AnimatorState& state, float normalizedTime) const {
    return Playing{double(std::max(normalizedTime, 0.0f)) * state.length,
                   static_cast<std::uint32_t>(_states->IndexOf(state)), true};
}

Animator::StateInfo Animator::Info(const Playing& playing) const {
    const AnimatorState& state = (*_states)[playing.state];
    // The normalized time is not wrapped: 5 seconds into a loop of 2 gives 2.5, two full passes
    // and half of the third.
    return StateInfo{_states->IdOf(playing.state), static_cast<float>(playing.time / state.length),
                     state.length, state.looping};
}

// Collects the handlers of the events in (time, time + deltaTime], the lower end included
// while the state has just begun; a looping clip is walked pass by pass.
void Animator::Advance(Playing& playing, double deltaTime, std::vector<std::string>& passed) const {
    const AnimatorState& state = (*_states)[playing.state];
    const double from = playing.time;
    const double to = from + deltaTime;
    const bool fromIncluded = playing.atStart;
    // Time is stored before the early return, so states without events move on as well. Clearing
    // `atStart` even in a frame of zero length keeps an event at the start from firing twice.
    playing.time = to;
    playing.atStart = false;
    if (state.events.empty()) return;

    const double length = state.length;
    const double firstPass = state.looping ? std::floor(from / length) : 0.0;
    const double lastPass = state.looping ? std::floor(to / length) : 0.0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : state.events) {
            // Event times count from the start of their pass. With a looping clip of 2 seconds, an
            // event at 0.5 and a step from 1.9 to 2.6, passes 0 and 1 are tried: 0.5 is already
            // over, 2.5 fires.
            const double at = pass * length + event.time;
            if ((at > from || (fromIncluded && at == from)) && at <= to) {
                passed.push_back(event.handler);
            }
        }
    }
}

void Animator::Fire(const std::vector<std::string>& handlers) {
    for (const std::string& handler : handlers) {
        // A handler may disable the animator or destroy the object: then nothing more fires.
        if (!Life().IsAlive() || !IsActiveAndEnabled()) return;
        Call(handler);
    }
}

void Animator::Call(const std::string& handler) {
    SceneObject& object = GetObject();
    bool received = false;
    // By index: a handler may add components.
    for (size_t i = 0; i < object.Components().size() && object.IsAlive(); ++i) {
        // Every component that exposes the handler is called, not just the first; the error below
        // is logged only when none does.
        const std::function<void()>* exposed = object.Components()[i]->ExposedMethod(handler);
        if (exposed == nullptr) continue;
        received = true;
        // A copy, as the handler may expose more methods and move the one running.
        const std::function<void()> call = *exposed;
        Guarded(object.Name(), "clip event '" + handler + "'", call);
    }
    if (!received) {
        Log::Error("animator of '{}': no component has the clip event handler '{}'", object.Name(),
                   handler);
    }
}

}  // namespace engine
