#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class ObjectPool;
}

namespace Scripts::Helpers {

// A pooled object that goes back to its pool by itself, `lifeTime` seconds of game time after
// every take. A release before that ends the wait with the object.
class PoolElement : public engine::Component {
public:
    struct Settings {
        std::string pool;  // the pool this object is taken from
        float lifeTime = 1.0f;
    };

    explicit PoolElement(Settings settings) : settings(std::move(settings)) {}

    void ReleaseToPool();

    const Settings settings;

protected:
    void Created() override;
    // On every take from the pool: starts the return.
    void Activated() override;

private:
    engine::Routine ReturnLater();

    engine::ObjectPool* _pool = nullptr;
};

}  // namespace Scripts::Helpers
