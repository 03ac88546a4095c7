#pragma once

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <exception>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class NavMesh;
class ObjectPool;
class PhysicsWorld;
class Template;
class Time;
class TweenService;
class UiEventSystem;

// One loaded scene: it owns its objects and the per-scene services (container, routines,
// tweens, pools) and runs the lifecycle callbacks of every component in creation order.
class Scene final {
public:
    Scene(std::string name, Time& time);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Time& GetTime() const { return _time; }
    Container& GetContainer() { return _container; }
    RoutineScheduler& Routines() { return _routines; }
    TweenService& Tweens() { return *_tweens; }
    ObjectPool& Pools() { return *_pools; }
    PhysicsWorld& Physics() { return *_physics; }
    NavMesh& Navigation() { return *_navigation; }
    UiEventSystem& Ui() { return *_ui; }

    // A new empty object at the origin. Inside a build (scene load, Instantiate) its components
    // are set up when the build ends; otherwise each component is set up as it is added.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template's tree, injects it, then runs its creation set-up. The copy is named
    // after its template followed by "(Clone)"; the parts inside keep their names.
    SceneObject& Instantiate(const Template& from, glm::vec3 position, glm::quat rotation,
                             Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& from, Transform* parent = nullptr);

    // Objects created while a build is open are injected and set up together when it closes,
    // in creation order; builds nest. A build that fails is abandoned instead: the objects it
    // created are destroyed without ever being injected or set up.
    class BuildScope;
    // Returns the mark that AbandonBuild takes.
    size_t BeginBuild();
    void EndBuild();
    void AbandonBuild(size_t mark);

    // At the end of this frame; the object is still found until then.
    void Destroy(SceneObject& object);
    // After `seconds` of game time, at the end of that frame.
    void Destroy(SceneObject& object, float seconds);
    // At once: callbacks run, handles turn false, lookups no longer see it. Its memory is kept
    // until the end of the frame, so a component may destroy its own object.
    void DestroyNow(SceneObject& object);

    // Lookups walk objects in creation order; inactive objects only when asked.
    template <typename T>
    T* FindFirst(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    SceneObject* FindByName(std::string_view name) const;
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    const std::vector<Transform*>& Roots() const { return _roots; }
    size_t ObjectCount() const;

private:
    friend class Application;
    friend class SceneManager;
    friend class Transform;
    friend class SceneObject;
    friend class Component;

    struct DelayedDestroy {
        Handle<SceneObject> object;
        double due;
    };

    static std::string CloneName(const Template& from);
    // Frame phases, run by Application::RunFrame in this order; the scene manager starts a newly
    // loaded scene's components.
    void StartPending();
    void PhysicsStep();
    void Step();
    void AdvanceTweens();
    void Animate();
    void LateStep();
    void FlushDestroyed();

    void Register(Component& component);
    void Inject(Component& component);
    // Injects, creates and activates as far as the object's state allows; safe to repeat.
    void SetUpComponent(Component& component);
    // Switches the component off, naming the first required reference the builder left unset.
    void CheckReferences(Component& component);
    // Runs one step of a component's set-up; when it fails, switches the component off.
    template <typename Call>
    bool SetUpStep(Component& component, const char* what, Call call);
    void Activate(Component& component);
    void Deactivate(Component& component, bool stopRoutines);
    void Retire(SceneObject& object);
    void CompactIfSparse();
    template <typename Callback>
    void ForEachRunning(std::uint8_t phase, const char* what, Callback callback);
    // The frame phases that list their members.
    static constexpr std::array<std::uint8_t, 4> FramePhases = {
        Component::PhysicsStepPhase, Component::StepPhase, Component::LateStepPhase,
        Component::AnimatePhase};
    // The components that take part in a frame phase.
    std::vector<Component*>& MembersOf(std::uint8_t phase);
    void AddToPhases(Component& component);
    // Clears a destroyed component's places in the phase lists.
    void RemoveFromPhases(const Component& component);

    std::string _name;
    Time& _time;
    Container _container;
    RoutineScheduler _routines;
    std::unique_ptr<TweenService> _tweens;
    std::unique_ptr<ObjectPool> _pools;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavMesh> _navigation;
    std::unique_ptr<UiEventSystem> _ui;

    std::vector<std::unique_ptr<SceneObject>> _objects;  // creation order; null once destroyed
    std::vector<Component*> _components;                 // creation order; null once destroyed
    // Per frame phase (PhysicsStep, Step, LateStep, Animate), the components that override it,
    // in creation order, null once destroyed: a pass visits only those, not the whole crowd,
    // and reads them from its own list rather than through _components, where a crowd's members
    // each sit on a line of their own.
    std::array<std::vector<Component*>, FramePhases.size()> _phaseMembers;
    std::vector<Transform*> _roots;
    std::vector<SceneObject*> _awaitingSetUp;
    // Components waiting for Started; destroyed ones leave before their memory does.
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _starting;  // the queue being started, kept for its memory
    std::vector<Handle<SceneObject>> _destroyAtEndOfFrame;
    std::vector<DelayedDestroy> _destroyLater;
    std::vector<std::unique_ptr<SceneObject>> _graveyard;
    int _buildDepth = 0;
    size_t _liveObjects = 0;
};

// Keeps a build open for its scope. Left by an exception, it abandons the build, so that a
// throwing builder leaves nothing half built behind to be set up.
class Scene::BuildScope final {
public:
    explicit BuildScope(Scene& scene)
        : _scene(scene), _mark(scene.BeginBuild()), _exceptions(std::uncaught_exceptions()) {}
    ~BuildScope() {
        if (std::uncaught_exceptions() > _exceptions)
            _scene.AbandonBuild(_mark);
        else
            _scene.EndBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& _scene;
    size_t _mark;
    int _exceptions;
};

template <typename T>
T* Scene::FindFirst(bool includeInactive) const {
    for (Component* component : _components) {
        if (component == nullptr) continue;
        if (!includeInactive && !component->GetObject().ActiveInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* component : _components) {
        if (component == nullptr) continue;
        if (!includeInactive && !component->GetObject().ActiveInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
}

}  // namespace engine
