#pragma once

#include "engine/core/Component.h"
#include "engine/core/Container.h"

#include <functional>
#include <vector>

namespace Scripts::Resources {

// The scene's service registry: binds the single instances of the game's managers in the
// container. The scene creates it first, so its bindings exist before any other object is
// injected.
class ServicesInstaller final : public engine::Component {
public:
    // Binds exactly T to this instance at set-up, in the order of the calls.
    template <typename T>
    T& Register(T& service) {
        _bindings.push_back([&service](engine::Container& container) { container.Bind(service); });
        return service;
    }

protected:
    void Inject(engine::Container& container) override;

private:
    std::vector<std::function<void(engine::Container&)>> _bindings;
};

}  // namespace Scripts::Resources
