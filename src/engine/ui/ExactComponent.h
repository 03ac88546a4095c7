#pragma once

#include "engine/core/SceneObject.h"

#include <type_traits>
#include <typeinfo>

namespace engine {

// The object's first component of T, a final class. Its exact type tells, which costs less than
// the cast of GetComponent on the walks over every widget that a press makes.
template <typename T>
T* ExactComponent(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& component : object.Components()) {
        if (typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
    }
    return nullptr;
}

}  // namespace engine
