#pragma once

#include <stdexcept>
#include <string>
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

    // Throws when T is not bound, naming the type: a component then fails its set-up, logged.
    template <typename T>
    T& Resolve() const {
        if (T* instance = TryResolve<T>()) return *instance;
        throw std::logic_error(std::string("nothing bound for ") + typeid(T).name());
    }

private:
    std::unordered_map<std::type_index, void*> _instances;
};

}  // namespace engine
