#pragma once

#include "engine/core/Component.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// The scene's dependency container: one shared instance per bound type. Components take what
// they need in Component::Inject, which the scene calls before their creation set-up. The
// container provides itself.
class Container final {
public:
    Container() { Bind<Container>(*this); }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds exactly type T to this instance; binding a type twice is a scene set-up fault.
    template <typename T>
    void Bind(T& instance) {
        const auto [it, inserted] = _instances.try_emplace(std::type_index(typeid(T)), &instance);
        if (!inserted) throw std::logic_error(std::string("already bound: ") + typeid(T).name());
    }

    template <typename T>
    T* TryResolve() const {
        const auto it = _instances.find(std::type_index(typeid(T)));
        return it == _instances.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Throws when T is not bound, or is a component switched off by a failed set-up, naming
    // the type: the component asking then fails its set-up, logged.
    template <typename T>
    T& Resolve() const {
        T* instance = TryResolve<T>();
        if (instance == nullptr) {
            throw std::logic_error(std::string("nothing bound for ") + typeid(T).name());
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            if (instance->SwitchedOff()) {
                throw std::logic_error(std::string(typeid(T).name()) + " of '" +
                                       instance->GetObject().Name() + "' is switched off");
            }
        }
        return *instance;
    }

private:
    std::unordered_map<std::type_index, void*> _instances;
};

}  // namespace engine
