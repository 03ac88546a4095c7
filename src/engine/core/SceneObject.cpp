#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <cassert>
#include <cstdint>
#include <mutex>
#include <set>

namespace engine {
namespace {

// The one copy of a name or tag; a set's strings never move.
const std::string* Interned(std::string_view text) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> texts;
    const std::scoped_lock lock(guard);
    auto found = texts.find(text);
    if (found == texts.end()) found = texts.emplace(text).first;
    return &*found;
}

// Debug builds check the layout by the cache line that an address falls on.
[[maybe_unused]] std::uintptr_t LineOf(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address) / SceneMemory::LineAlignment;
}

const std::string* Untagged() {
    static const std::string* const untagged = Interned("Untagged");
    return untagged;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : _scene(&scene), _name(Interned(name)), _tag(Untagged()) {
    // The transform's line of moves and reads holds the world matrix's translation and the
    // links (see Transform).
    assert(LineOf(&_transform._worldMatrix[3]) == LineOf(&_transform._reached));
}

void SceneObject::SetName(std::string_view name) {
    _name = Interned(name);
}

void SceneObject::SetTag(std::string_view tag) {
    _tag = Interned(tag);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t phases) {
    Component& attached = *component;
    // Owner and phases are filled in before Register and set-up see the component.
    attached._object = this;
    attached._phases = phases;
    _hearsTriggers = _hearsTriggers || (phases & Component::TriggerPhase) != 0;
    _components.push_back(std::move(component));
    _scene->Register(attached);
    if (!_awaitingSetUp) _scene->SetUpComponent(attached);
}

void SceneObject::ParentChanged() {
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (parent == nullptr || parent->Object().ActiveInHierarchy());
    // An unchanged result ends the walk here: a child switched off itself stays inactive when its
    // parent is activated, and its subtree is not visited.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (!_awaitingSetUp) {
        // Index loops: a callback may add a component to this object.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& component = *_components[i];
            if (active)
                _scene->SetUpComponent(component);
            else
                _scene->Deactivate(component, true);
        }
    }
    for (size_t i = 0; i < _transform.Children().size(); ++i) {
        _transform.Children()[i]->Object().RefreshActiveInHierarchy();
    }
}

}  // namespace engine
