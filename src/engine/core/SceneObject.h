#pragma once

#include "engine/core/ComponentArray.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneMemory.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
class Component;
class Scene;

// A named node of the scene: a transform, a tag, a layer, an active flag and the components
// that give it behaviour. Owned by its scene; components are owned by it.
// Starts a cache line, so that its fields fall on lines as laid out below.
class alignas(SceneMemory::LineAlignment) SceneObject final {
public:
    SceneObject(Scene& scene, std::string_view name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return SceneMemory::Allocate(size, static_cast<std::size_t>(alignment));
    }
    static void operator delete(void* object, std::size_t size, std::align_val_t alignment) {
        SceneMemory::Free(object, size, static_cast<std::size_t>(alignment));
    }

    const std::string& Name() const { return *_name; }
    void SetName(std::string_view name);
    const std::string& Tag() const { return *_tag; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return *_tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // True when this object and every parent are active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // False once destroyed; an object queued for destruction at the end of the frame is still
    // alive until then.
    bool IsAlive() const { return _life.IsAlive(); }
    const Lifetime& Life() const { return _life; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= SceneMemory::Alignment, "scene memory aligns no further");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), PhasesOf<T>());
        return added;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }

    // Depth first from this object, which comes first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // This object's or the nearest parent's component of type T.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node != nullptr; node = node->Parent()) {
            if (T* found = node->Object().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const ComponentArray& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    friend class TriggerContacts;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (const Transform* child : _transform.Children()) {
            child->Object().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component, std::uint8_t phases);

    // The frame phases and trigger callbacks that T or a class between it and Component
    // overrides. Overrides are
    // protected or public members of those classes; only the base's own one is accessible
    // here with the base's type, as this class is the base's friend.
    template <typename T>
    static constexpr std::uint8_t PhasesOf() {
        std::uint8_t phases = 0;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>;
                      })
            phases |= 1;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::Step), void (Component::*)()>;
                      })
            phases |= 2;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::LateStep), void (Component::*)()>;
                      })
            phases |= 4;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::Animate), void (Component::*)()>;
                      })
            phases |= 8;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::TriggerEntered),
                                                  void (Component::*)(Collider&)>;
                          requires std::is_same_v<decltype(&T::TriggerStayed),
                                                  void (Component::*)(Collider&)>;
                          requires std::is_same_v<decltype(&T::TriggerLeft),
                                                  void (Component::*)(Collider&)>;
                      })
            phases |= 16;
        return phases;
    }
    void ParentChanged();
    void RefreshActiveInHierarchy();

    // Packed in four cache lines: a crowd has thousands of objects. The scene, the name and
    // the layer, read for each component or collider a frame, share the first line with most
    // of the world matrix's linear part, so that the transform's line of what a move and a
    // read of the position touch is the next one (see Transform).
    Scene* _scene;
    // Names and tags repeat over every copy of a template: each is kept once, for the
    // program's life.
    const std::string* _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _awaitingSetUp = true;
    bool _hearsTriggers = false;  // a component overrides a trigger callback
    Transform _transform{*this};
    const std::string* _tag;
    // The index takes the list's tail padding.
    [[no_unique_address]] ComponentArray _components;
    std::uint32_t _sceneIndex = 0;
    Lifetime _life;
};

}  // namespace engine
