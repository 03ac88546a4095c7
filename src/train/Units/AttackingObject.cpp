/*
 * Copies health and damage out of the constant settings so they can change, and accumulates fixed
 * steps in the attack timer.
 */
#include "train/Units/AttackingObject.h"

#include "engine/core/Time.h"

#include <limits>

namespace Scripts::Units {

AttackingObject::AttackingObject(const Settings& settings)
    : baseSettings(settings), health(settings.health), damage(settings.damage) {}

float AttackingObject::CoolDown() const {
    // Avoids dividing by zero; a rate of 4 gives 0.25 seconds.
    if (baseSettings.attackSpeedPerSecond == 0.0f) return std::numeric_limits<float>::infinity();
    return 1.0f / baseSettings.attackSpeedPerSecond;
}

void AttackingObject::PhysicsStep() {
    if (_clock == nullptr) _clock = &GetTime();
    _attackTimer += _clock->FixedDeltaTime();
}

}  // namespace Scripts::Units
