#pragma once

#include "train/Weapons/Weapon.h"

namespace Scripts::Projectiles {
class Laser;
}

namespace Scripts::Weapons {

// Shows a beam to its target while the target is in range and deals damage at its attack rate.
class LaserWeapon final : public Weapon {
public:
    LaserWeapon(const AttackingObject::Settings& base, const Weapon::Settings& settings,
                Weapon::Links weaponLinks, Projectiles::Laser& laser);

protected:
    // The beam keeps the damage of this moment for the weapon's life.
    void Started() override;
    void IdleState() override;
    void AttackState() override;

private:
    Projectiles::Laser& _laser;
};

}  // namespace Scripts::Weapons
