#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class ObjectPool;
}

namespace Scripts::Projectiles {

// A cosmetic pellet: flies straight ahead and goes back to its pool on any contact or after
// 2 seconds, whichever is first. It deals no damage.
class ProjectileParticle final : public engine::Component {
public:
    static constexpr float LifeTime = 2.0f;

    void Init(std::string poolName, float speed);
    void ReleaseObject();

protected:
    void Created() override;
    void Step() override;
    void TriggerEntered(engine::Collider& other) override;

private:
    std::string _poolName;
    float _speed = 0.0f;
    engine::ObjectPool* _pool = nullptr;
};

}  // namespace Scripts::Projectiles
