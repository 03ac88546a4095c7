#pragma once

#include "train/Weapons/PistolWeapon.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Scripts::Weapons {

// A pistol that hits up to `bulletCount` zombies in range with one shell; the fewer it finds,
// the more damage each takes.
class ShootGunWeapon final : public PistolWeapon {
public:
    struct Settings {
        std::int32_t bulletCount = 5;        // 2 or more
        std::int32_t damageCoefficient = 1;  // 1 to 10: the factor for a single target
    };

    ShootGunWeapon(const AttackingObject::Settings& base, const Weapon::Settings& weapon,
                   Weapon::Links weaponLinks, PistolWeapon::Links pistolLinks,
                   const Settings& settings);

    // The extra factor for every pellet that found no target of its own.
    float CoefficientPerEmptyAim() const;
    float TargetCoefficient(std::int32_t targetCount) const;
    // Sorts the manager's living zombies in place, nearest first, and takes those strictly
    // inside the radius, at most `bulletCount`.
    std::vector<Units::Zombie*> GetAims();

    const Settings shootGunSettings;

protected:
    void Fire() override;

private:
    std::vector<std::pair<float, Units::Zombie*>> _byDistance;  // reused by every shot
};

}  // namespace Scripts::Weapons
