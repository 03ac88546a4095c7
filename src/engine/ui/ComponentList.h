#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

// The components of one kind in a scene, in the order they were set up: for lookups that run on
// every press and must not walk the whole scene to find the few they need.
template <class T>
class ComponentList final {
public:
    // Destroyed ones drop out here, so that the list is never longer than the scene has had at
    // once.
    void Add(T& component) {
        std::erase_if(_items, [](const Handle<T>& item) { return !item; });
        _items.emplace_back(&component);
    }

    // Those on active objects, as the scene's FindAll would give them.
    std::vector<T*> OnActiveObjects() const {
        std::vector<T*> found;
        for (const Handle<T>& item : _items) {
            if (item && item->GetObject().ActiveInHierarchy()) found.push_back(item.Get());
        }
        return found;
    }

private:
    std::vector<Handle<T>> _items;
};

}  // namespace engine
