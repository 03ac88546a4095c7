/*
 * Forwards a component's requests to its object and scene, which provide the transform, clock,
 * tweens and routine scheduler. The state changed here is the enabled flag and the list of exposed
 * methods. Calls that reach the scene go through `_object`, so the component must be attached to
 * an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Parameters are taken by value: they live in the coroutine's frame, so the callable outlasts the
// caller's own copy during the wait.
Routine DelayedCall(std::function<void()> call, float seconds) {
    co_await WaitSeconds{seconds};
    call();
}

}  // namespace

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

Scene& Component::GetScene() const {
    return _object->GetScene();
}

Time& Component::GetTime() const {
    return GetScene().GetTime();
}

TweenService& Component::Tweens() const {
    return GetScene().Tweens();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Created, or on an inactive object, only the flag changes; Scene::SetUpComponent reads
    // it when it gets that far.
    if (!_created || !_object->ActiveInHierarchy()) return;
    // Disabling passes false, so the component's routines go on running.
    if (enabled)
        GetScene().Activate(*this);
    else
        GetScene().Deactivate(*this, false);
}

bool Component::IsActiveAndEnabled() const {
    return _active;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not `_enabled`: a disabled component on an active object can still start
    // routines.
    if (!_object->ActiveInHierarchy() || !_life.IsAlive()) {
        Log::Error("routine not started: '{}' is inactive", _object->Name());
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
    GetScene().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(*this);
}

bool Component::IsRunning(RoutineHandle routine) const {
    return GetScene().Routines().IsRunning(routine);
}

void Component::CallLater(std::function<void()> call, float seconds) {
    StartRoutine(DelayedCall(std::move(call), seconds));
}

void Component::CallLater(std::string_view methodName, float seconds) {
    const std::function<void()>* method = ExposedMethod(methodName);
    if (method == nullptr) {
        Log::Error("CallLater: '{}' has no method '{}'", _object->Name(), methodName);
        return;
    }
    CallLater(*method, seconds);
}

// The first entry wins when a name was exposed twice. The pointer holds until the next
// ExposeMethod, which may move the entries.
const std::function<void()>* Component::ExposedMethod(std::string_view name) const {
    if (_exposedMethods == nullptr) return nullptr;
    const auto method = std::find_if(_exposedMethods->begin(), _exposedMethods->end(),
                                     [&](const auto& entry) { return entry.first == name; });
    return method == _exposedMethods->end() ? nullptr : &method->second;
}

void Component::ExposeMethod(std::string name, std::function<void()> method) {
    if (_exposedMethods == nullptr) _exposedMethods = std::make_unique<ExposedMethods>();
    _exposedMethods->emplace_back(std::move(name), std::move(method));
}

}  // namespace engine
