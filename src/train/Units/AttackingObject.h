#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Scripts::Units {

// The common base of everything that attacks, turrets and zombies: hit points, base damage,
// attack rate and reach, and an attack timer that the physics step grows for the object's whole
// life. The subclass that attacks compares the timer with its cooldown and resets it.
class AttackingObject : public engine::Component {
    // First, beside the component's own flags: what every fixed step reads. The clock is taken
    // at the first step, as reaching it through the object would read the object's line for it
    // alone.
    const engine::Time* _clock = nullptr;
    float _attackTimer = 0.0f;

public:
    struct Settings {
        std::int32_t health = 0;  // a turret's share of the train's health; a zombie's hit points
        std::int32_t damage = 0;
        float attackSpeedPerSecond = 0.0f;  // 0: never attacks
        float attackRadius = 0.0f;
    };

    explicit AttackingObject(const Settings& settings);

    std::int32_t Health() const { return health; }
    // Seconds between attacks; infinite at an attack speed of 0.
    virtual float CoolDown() const;
    virtual void SetDamage(std::int32_t value) { damage = value; }
    virtual std::int32_t Damage() const { return damage; }
    float AttackSpeedPerSecond() const { return baseSettings.attackSpeedPerSecond; }
    float AttackRadius() const { return baseSettings.attackRadius; }
    float AttackTimer() const { return _attackTimer; }

    const Settings baseSettings;

protected:
    // Every fixed step, whatever the object's state.
    void PhysicsStep() override;
    void ResetAttackTimer() { _attackTimer = 0.0f; }

    std::int32_t health;
    std::int32_t damage;
};

}  // namespace Scripts::Units
