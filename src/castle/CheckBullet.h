#pragma once

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class BooleanManager;

// A weapon follower's bullet: the first living enemy it touches loses 5 health, the hit effect
// shows, and the bullet is gone. Enemies already named "DEAD" let it through.
class CheckBullet final : public engine::Component {
public:
    static constexpr int Damage = 5;
    static constexpr float EffectSeconds = 1.0f;

    const engine::Template* ShoExplosion = nullptr;

protected:
    // At creation: the shared pools.
    void Created() override;
    // An enemy entered the bullet's trigger.
    void TriggerEntered(engine::Collider& other) override;

private:
    BooleanManager* _managerBool = nullptr;
    bool _spent = false;
};
