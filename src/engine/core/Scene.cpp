/*
 * Holds a scene's objects and takes their components from injection through creation, starting and
 * the frame phases to destruction. Objects made inside a build wait in a queue, and the end of the
 * outermost build sets them up together. Activation queues a component for Started, after which
 * the phase passes reach it. Destruction expires handles at once but parks the memory in a
 * graveyard until FlushDestroyed, so raw pointers held during a frame stay readable. Components
 * have ascending scene indices, an order the phase lists share and their search relies on.
 */
#include "engine/core/Scene.h"

#include "engine/core/Guard.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace engine {
Scene::Scene(std::string name, Time& time)
    : _name(std::move(name)),
      _time(time),
      _routines(time),
      _tweens(std::make_unique<TweenService>()),
      _pools(std::make_unique<ObjectPool>(*this)),
      _physics(std::make_unique<PhysicsWorld>()),
      _navigation(std::make_unique<NavMesh>()),
      _ui(std::make_unique<UiEventSystem>(*this)) {
    // Each type can be bound once, so a later attempt to bind one of these in the same container
    // throws std::logic_error.
    _container.Bind<Scene>(*this);
    _container.Bind<Time>(time);
    _container.Bind<TweenService>(*_tweens);
    _container.Bind<ObjectPool>(*_pools);
    _container.Bind<PhysicsWorld>(*_physics);
    _container.Bind<NavMesh>(*_navigation);
    _container.Bind<UiEventSystem>(*_ui);
}

Scene::~Scene() {
    // Unloading destroys every object with its callbacks, as a reload would.
    while (!_roots.empty()) DestroyNow(_roots.back()->Object());
    // DestroyNow only moves objects here; they are freed now, while the scene's services still
    // exist.
    _graveyard.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto created = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *created;
    // The index is the object's slot in `_objects`, which Retire uses to find the owning pointer.
    // It changes only when CompactIfSparse renumbers.
    object._sceneIndex = _objects.size();
    _objects.push_back(std::move(created));
    ++_liveObjects;
    object._transform.AttachTo(parent);
    object._activeInHierarchy = parent == nullptr || parent->Object().ActiveInHierarchy();
    if (_buildDepth > 0)
        _awaitingSetUp.push_back(&object);
    else
        object._awaitingSetUp = false;
    return object;
}

std::string Scene::CloneName(const Template& from) {
    return from.Name() + "(Clone)";
}

SceneObject& Scene::Instantiate(const Template& from, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    BuildScope build(*this);
    SceneObject& root = CreateObject(CloneName(from), parent);
    // Placed before the template builds onto it, so that Build already sees the root's final pose.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    from.Build(root);
    return root;
}

SceneObject& Scene::Instantiate(const Template& from, Transform* parent) {
    BuildScope build(*this);
    SceneObject& root = CreateObject(CloneName(from), parent);
    from.Build(root);
    return root;
}

// The mark is the queue's length at the start of this build: objects from there on belong to it or
// to builds nested in it.
size_t Scene::BeginBuild() {
    ++_buildDepth;
    return _awaitingSetUp.size();
}

void Scene::AbandonBuild(size_t mark) {
    --_buildDepth;
    // With a mark of 3 and 5 objects waiting, the last 2 are destroyed and the first 3 stay queued
    // for the enclosing build. They are copied out and the queue is cut before any destruction
    // begins.
    std::vector<SceneObject*> abandoned(_awaitingSetUp.begin() + static_cast<long>(mark),
                                        _awaitingSetUp.end());
    _awaitingSetUp.resize(mark);
    // Children after their parents in creation order: the last go first. Still marked as
    // awaiting set-up, so destroying them runs none of their callbacks.
    for (auto object = abandoned.rbegin(); object != abandoned.rend(); ++object) {
        if ((*object)->IsAlive()) DestroyNow(**object);
    }
}

void Scene::EndBuild() {
    if (--_buildDepth > 0) return;
    // Everything built has its references checked, then is injected, before anything is
    // created, so that set-up code can use every service and a service switched off for a
    // missing reference is refused to the components that need it; objects built by that
    // set-up form builds of their own.
    const std::vector<SceneObject*> built = std::exchange(_awaitingSetUp, {});
    for (SceneObject* object : built) {
        object->_awaitingSetUp = false;
        // Set-up of an earlier object may have destroyed this one. Its memory is still in the
        // graveyard, so the test can read it.
        if (!object->IsAlive()) continue;
        for (const auto& component : object->_components) CheckReferences(*component);
    }
    for (SceneObject* object : built) {
        if (!object->IsAlive()) continue;
        for (const auto& component : object->_components) Inject(*component);
    }
    for (SceneObject* object : built) {
        if (!object->IsAlive()) continue;
        // Indexed, with the size read again each time: Created may add components to this object,
        // and the array moves its storage when it grows.
        for (size_t i = 0; i < object->_components.size(); ++i) {
            SetUpComponent(*object->_components[i]);
        }
    }
    // The walkable ground of what was built is in place: agents set up later find the mesh.
    _navigation->Rebuild();
}

// Queued as a handle, so an object queued twice, or destroyed before the flush, is skipped there.
void Scene::Destroy(SceneObject& object) {
    _destroyAtEndOfFrame.emplace_back(object);
}

void Scene::Destroy(SceneObject& object, float seconds) {
    // Due in game time: 2 seconds asked for at game time 10 fall due at 12, in the first flush
    // that reaches it.
    _destroyLater.push_back({Handle<SceneObject>(object), _time.GameTime() + seconds});
}

void Scene::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) return;
    // Deactivation comes first, so that Deactivated runs while the object is alive and still in
    // its place in the hierarchy.
    object.SetActive(false);
    Retire(object);
    object._transform.Detach();
    object._transform._parent = nullptr;
}

// Runs the Destroyed callbacks of the subtree and hands its memory to the graveyard.
void Scene::Retire(SceneObject& object) {
    for (const auto& component : object._components) {
        Component& dying = *component;
        // `_created` is set even if Created threw, so such a component still gets Destroyed.
        if (dying._created) {
            Guarded(object.Name(), "Destroyed", [&] { dying.Destroyed(); });
        }
        _routines.StopAll(dying);
        // Ended after the callback: handles to the component still test true inside its own
        // Destroyed.
        dying._life.End();
        RemoveFromPhases(dying);
        // The slot is emptied, not erased, so the indices of the other components stay right until
        // compaction.
        _components[dying._sceneIndex] = nullptr;
    }
    object._life.End();
    --_liveObjects;
    // A copy, so that Destroyed callbacks that alter the hierarchy do not disturb this walk.
    // Parents are retired before their children.
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) Retire(child->Object());
    _graveyard.push_back(std::move(_objects[object._sceneIndex]));
}

// Scans in creation order and returns the first match; inactive objects are not found. Empty slots
// are those of retired objects.
SceneObject* Scene::FindByName(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object && object->ActiveInHierarchy() && object->Name() == name) return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : _objects) {
        if (object && object->ActiveInHierarchy() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

size_t Scene::ObjectCount() const {
    return _liveObjects;
}

void Scene::StartPending() {
    // Components enabled by a Started callback start at the next flush. A component destroyed
    // meanwhile is still in memory: the graveyard keeps it until the queue has forgotten it.
    _starting.swap(_pendingStarts);
    for (Component* component : _starting) {
        if (!component->_life.IsAlive()) continue;
        // Cleared even when the component is inactive and gets skipped, so that its next
        // activation can queue it again.
        component->_startQueued = false;
        if (component->_started || !component->_active) continue;
        // Set before the call: a Started that throws is not repeated, and the component goes on to
        // its frame phases.
        component->_started = true;
        Guarded(component->GetObject().Name(), "Started", [&] { component->Started(); });
    }
    _starting.clear();
}

std::vector<Component*>& Scene::MembersOf(std::uint8_t phase) {
    // `phase` must be a single bit, whose position picks the list: LateStepPhase is 4, with two
    // trailing zeros, so list 2.
    return _phaseMembers[static_cast<size_t>(std::countr_zero(phase))];
}

// Appends, so components must be added in rising scene index to keep each list sorted for
// RemoveFromPhases.
void Scene::AddToPhases(Component& component) {
    for (std::uint8_t phase : FramePhases) {
        if ((component._phases & phase) != 0) {
            MembersOf(phase).push_back(&component);
        }
    }
}

void Scene::RemoveFromPhases(const Component& component) {
    for (std::uint8_t phase : FramePhases) {
        if ((component._phases & phase) == 0) continue;
        // A binary search by scene index, which grows along the list; a probe on a destroyed
        // member moves on to the next one still there.
        std::vector<Component*>& members = MembersOf(phase);
        // Take slots with scene indices 2, empty, empty, 7, 9 and remove 2. Middle 2 is empty, so
        // the probe moves to 7, too large, and high becomes 2. Middle 1 finds nothing before high,
        // so high becomes 1, and middle 0 is the match.
        size_t low = 0;
        size_t high = members.size();
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            size_t probe = middle;
            while (probe < high && members[probe] == nullptr) ++probe;
            if (probe == high) {
                high = middle;
            } else if (members[probe]->_sceneIndex < component._sceneIndex) {
                low = probe + 1;
            } else if (members[probe]->_sceneIndex > component._sceneIndex) {
                high = middle;
            } else {
                // Emptied in place because a phase pass may be walking this list; erasing would
                // shift members under it.
                members[probe] = nullptr;
                break;
            }
        }
    }
}

template <typename Callback>
void Scene::ForEachRunning(std::uint8_t phase, const char* what, Callback callback) {
    // Components created during the pass wait for the next one. Those that take part are
    // fetched a few ahead, as a crowd's components are far more than the caches hold.
    constexpr size_t Ahead = 8;
    // Reached by index through the vector itself, since a callback that creates components may
    // reallocate its storage.
    const std::vector<Component*>& members = MembersOf(phase);
    const size_t count = members.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            if (const Component* next = members[i + Ahead]) __builtin_prefetch(next);
        }
        Component* component = members[i];
        // Tested at each member's turn, so one destroyed or disabled earlier in the same pass is
        // left out.
        if (component == nullptr || !component->_started || !component->_active) continue;
        const auto name = [component]() -> std::string_view {
            return component->GetObject().Name();
        };
        Guarded(name, what, [&] { callback(*component); });
    }
}

void Scene::PhysicsStep() {
    ForEachRunning(Component::PhysicsStepPhase, "PhysicsStep",
                   [](Component& component) { component.PhysicsStep(); });
}

void Scene::Step() {
    ForEachRunning(Component::StepPhase, "Step", [](Component& component) { component.Step(); });
}

void Scene::AdvanceTweens() {
    _tweens->Update(FrameLoopKey{}, _time.DeltaTime(), _time.UnscaledDeltaTime());
}

void Scene::Animate() {
    ForEachRunning(Component::AnimatePhase, "Animate",
                   [](Component& component) { component.Animate(); });
}

void Scene::LateStep() {
    ForEachRunning(Component::LateStepPhase, "LateStep",
                   [](Component& component) { component.LateStep(); });
}

void Scene::FlushDestroyed() {
    // The queue is taken out first: objects that a Destroyed callback queues here wait for the
    // next flush.
    for (const Handle<SceneObject>& queued : std::exchange(_destroyAtEndOfFrame, {})) {
        if (queued) DestroyNow(*queued);
    }
    // The tolerance keeps a small rounding error in the clock from putting a due object off by a
    // frame.
    const double now = _time.GameTime() + Time::Tolerance;
    // Collected before anything is destroyed, because callbacks may add to `_destroyLater`, which
    // must not change during the erase. Entries whose object already died are dropped along the
    // way.
    std::vector<Handle<SceneObject>> due;
    std::erase_if(_destroyLater, [&](const DelayedDestroy& later) {
        if (later.due > now && later.object) return false;
        due.push_back(later.object);
        return true;
    });
    for (const Handle<SceneObject>& object : due) {
        if (object) DestroyNow(*object);
    }
    if (!_graveyard.empty()) {
        // These are raw pointers, so dead ones must leave the queue before the graveyard frees
        // their memory.
        std::erase_if(_pendingStarts,
                      [](const Component* pending) { return !pending->_life.IsAlive(); });
    }
    _graveyard.clear();
    CompactIfSparse();
}

void Scene::Register(Component& component) {
    component._sceneIndex = _components.size();
    _components.push_back(&component);
    AddToPhases(component);
}

template <typename Call>
bool Scene::SetUpStep(Component& component, const char* what, Call call) {
    if (Guarded(component.GetObject().Name(), what, call, "; the component is switched off")) {
        return true;
    }
    component._switchedOff = true;
    // The callback may have started routines before it threw.
    _routines.StopAll(component);
    return false;
}

void Scene::CheckReferences(Component& component) {
    // EndBuild checks a whole build ahead of injection; Inject calls this again for components
    // that did not come that way.
    if (component._injected || component._switchedOff) return;
    SetUpStep(component, "Set-up", [&] {
        for (const RequiredReference& reference : component.RequiredReferences()) {
            if (reference.value == nullptr) {
                throw std::logic_error("reference '" + std::string(reference.name) +
                                       "' is not set");
            }
        }
    });
}

void Scene::Inject(Component& component) {
    CheckReferences(component);
    if (component._injected) return;
    // Marked before the call and also for a switched-off component, so injection is never tried
    // twice.
    component._injected = true;
    if (!component._switchedOff) {
        SetUpStep(component, "Inject", [&] { component.Inject(_container); });
    }
}

// Can be called again: the flags let it skip finished steps. On an inactive object it stops after
// injection, leaving Created for a later call.
void Scene::SetUpComponent(Component& component) {
    SceneObject& object = component.GetObject();
    Inject(component);
    if (component._switchedOff || !object.ActiveInHierarchy() || !component._life.IsAlive()) {
        return;
    }
    if (!component._created) {
        component._created = true;
        if (!SetUpStep(component, "Created", [&] { component.Created(); })) return;
    }
    // Both are read after Created, which may have disabled the component or deactivated its
    // object.
    if (component._enabled && object.ActiveInHierarchy()) Activate(component);
}

void Scene::Activate(Component& component) {
    if (component._active || component._switchedOff) return;
    // Set before the callback, so an Activated that disables its own component is properly
    // deactivated; StartPending then passes over it while it stays inactive.
    component._active = true;
    Guarded(component.GetObject().Name(), "Activated", [&] { component.Activated(); });
    if (!component._started && !component._startQueued && component._life.IsAlive()) {
        component._startQueued = true;
        _pendingStarts.push_back(&component);
    }
}

void Scene::Deactivate(Component& component, bool stopRoutines) {
    if (component._active) {
        component._active = false;
        Guarded(component.GetObject().Name(), "Deactivated", [&] { component.Deactivated(); });
    }
    // Outside the test above, since a disabled component may still have routines running.
    if (stopRoutines) _routines.StopAll(component);
}

void Scene::CompactIfSparse() {
    // Compacts once empty slots pass a quarter of the live objects plus 64: with 100 live, 100 +
    // 25 + 64 = 189, so at 189 slots or more. This must not run during a phase pass, which walks
    // the lists by index.
    if (_liveObjects + _liveObjects / 4 + 64 > _objects.size()) return;
    std::erase(_objects, nullptr);
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
    // The phase lists are made again, without the places of the destroyed.
    for (std::vector<Component*>& members : _phaseMembers) members.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i] == nullptr) continue;
        // `kept` never passes `i`, so no unread entry is overwritten, and the order that the phase
        // lists need is preserved.
        _components[kept] = _components[i];
        _components[kept]->_sceneIndex = kept;
        AddToPhases(*_components[kept]);
        ++kept;
    }
    _components.resize(kept);
}

}  // namespace engine
