#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/SceneMemory.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Container;
class Scene;
class Time;
class Transform;
class TweenService;

// A reference that the scene builder must set on a component, under the name it goes by.
struct RequiredReference {
    std::string_view name;
    const void* value;
};

// Behaviour attached to a scene object. The scene calls the lifecycle callbacks below in the
// order the frame loop spells out (Application::RunFrame); what a callback throws is logged with
// the object's name and the frame goes on. A component whose set-up fails (a missing required
// reference, a throwing Inject or Created) is switched off for good: never activated, started,
// stepped or told of triggers.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Every component, of whatever class, lives in scene memory beside the parts built with it.
    static void* operator new(std::size_t size) { return SceneMemory::Allocate(size); }
    static void operator delete(void* component, std::size_t size) {
        SceneMemory::Free(component, size);
    }

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Time& GetTime() const;
    TweenService& Tweens() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool SwitchedOff() const { return _switchedOff; }
    const Lifetime& Life() const { return _life; }

    template <typename T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait. It ends when it returns, when stopped, or
    // when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle routine) const;

    // Calls after `seconds` of game time, unless this object is deactivated or destroyed first.
    void CallLater(std::function<void()> call, float seconds);
    // The same for a method exposed under that name; an unknown name is logged as an error.
    void CallLater(std::string_view methodName, float seconds);
    // The method exposed under that name, for callers that reach handlers by name (delayed
    // calls, animation clip events); null when there is none.
    const std::function<void()>* ExposedMethod(std::string_view name) const;

protected:
    void ExposeMethod(std::string name, std::function<void()> method);

    // The references the scene builder must have set; checked before Inject, by name.
    virtual std::vector<RequiredReference> RequiredReferences() const { return {}; }
    // Before Created, once: take the services this component needs from the container.
    virtual void Inject(Container&) {}
    // Once, when the object is first active in the hierarchy (also if this component is disabled).
    virtual void Created() {}
    // Every time the component becomes enabled on an active object.
    virtual void Activated() {}
    // Once, before the first PhysicsStep or Step that reaches this component.
    virtual void Started() {}
    // Every fixed step (Time::FixedDeltaTime of game time), before the physics world steps.
    virtual void PhysicsStep() {}
    // Every frame, after the fixed steps.
    virtual void Step() {}
    // Every frame, after Step, routines and tweens: where animators advance their states and
    // pose the parts of their figures, so that LateStep sees this frame's pose.
    virtual void Animate() {}
    // Every frame, after routines, tweens and the animators' poses.
    virtual void LateStep() {}
    // When the component is disabled or its object leaves the active hierarchy.
    virtual void Deactivated() {}
    // When the object is destroyed, if Created ran.
    virtual void Destroyed() {}
    // After a physics step, for a pair of enabled, active colliders of which one is a trigger:
    // when they begin to touch, every step they go on touching, and when they part (also when
    // one is disabled, deactivated or destroyed). Both objects are told.
    virtual void TriggerEntered(Collider& /*other*/) {}
    virtual void TriggerStayed(Collider& /*other*/) {}
    virtual void TriggerLeft(Collider& /*other*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    // The per-frame phases a component's class overrides, and whether it overrides a trigger
    // callback; the scene and the physics world call only those.
    enum Phases : std::uint8_t {
        PhysicsStepPhase = 1,
        StepPhase = 2,
        LateStepPhase = 4,
        AnimatePhase = 8,
        TriggerPhase = 16,
        AllPhases = PhysicsStepPhase | StepPhase | LateStepPhase | AnimatePhase | TriggerPhase,
    };
    friend class RoutineScheduler;
    friend class PhysicsWorld;
    friend class TriggerContacts;

    using ExposedMethods = std::vector<std::pair<std::string, std::function<void()>>>;

    // Packed: a crowd has thousands of components, and a few bytes each add up.
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _injected = false;
    bool _created = false;
    bool _active = false;
    bool _started = false;
    bool _startQueued = false;
    bool _switchedOff = false;
    std::uint8_t _phases = AllPhases;
    std::uint32_t _sceneIndex = 0;
    int _routineCount = 0;
    // Made by the first ExposeMethod: most components expose none.
    std::unique_ptr<ExposedMethods> _exposedMethods;
    Lifetime _life;
};

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace engine
