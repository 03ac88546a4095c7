/*
 * Replaces the pistol's single shot with one shell that carries a list of targets. The inherited
 * AttackState decides when to fire; Fire then gathers the nearest zombies in range, scales the
 * damage by how many pellets lack a target, and hands both to a pooled shell. GetAims also
 * reorders the zombie manager's own list.
 */
#include "train/Weapons/ShootGunWeapon.h"

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "train/Projectiles/ShootGunProjectile.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"

#include <algorithm>

namespace Scripts::Weapons {

ShootGunWeapon::ShootGunWeapon(const AttackingObject::Settings& base,
                               const Weapon::Settings& weapon, Weapon::Links weaponLinks,
                               PistolWeapon::Links pistolLinks, const Settings& settings)
    : PistolWeapon(base, weapon, std::move(weaponLinks), std::move(pistolLinks)),
      shootGunSettings(settings) {}

float ShootGunWeapon::CoefficientPerEmptyAim() const {
    return static_cast<float>(shootGunSettings.damageCoefficient - 1) /
           static_cast<float>(shootGunSettings.bulletCount - 1);
}

// With 5 bullets and a coefficient of 3, an empty aim adds (3 - 1) / (5 - 1) = 0.5. One target
// gets 0.5 * 4 + 1 = 3, two get 2.5, and five get exactly 1.
float ShootGunWeapon::TargetCoefficient(std::int32_t targetCount) const {
    return CoefficientPerEmptyAim() *
               static_cast<float>(shootGunSettings.bulletCount - targetCount) +
           1.0f;
}

// The rules compare distances in whole units only, so zombies less than a unit apart may come
// in either order; the exact distance is one of those orders, and a sound one to sort by.
std::vector<Units::Zombie*> ShootGunWeapon::GetAims() {
    // A reference, not a copy: the loop below writes the sorted order back into it.
    std::vector<Units::Zombie*>& alive = Zombies().AliveZombies();
    const glm::vec3 from = GetTransform().Position();
    _byDistance.clear();
    for (Units::Zombie* zombie : alive)
        _byDistance.emplace_back(glm::distance(from, zombie->GetTransform().Position()), zombie);
    std::stable_sort(_byDistance.begin(), _byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Units::Zombie*> aims;
    for (size_t i = 0; i < _byDistance.size(); ++i) {
        alive[i] = _byDistance[i].second;
        const bool wanted = _byDistance[i].first < AttackRadius() &&
                            std::ssize(aims) < shootGunSettings.bulletCount;
        // The list is sorted, so the wanted zombies form its front; the loop still runs to the end
        // to write back the whole order.
        if (wanted && aims.size() == i) aims.push_back(_byDistance[i].second);
    }
    return aims;
}

void ShootGunWeapon::Fire() {
    std::vector<Units::Zombie*> aims = GetAims();
    // AttackState accepts a target exactly on the radius, GetAims does not, so the list can be
    // empty here.
    if (aims.empty()) return;
    const auto count = static_cast<std::int32_t>(aims.size());
    // The fraction is cut off: 2.5 * 15 = 37.5 deals 37.
    const auto damage =
        static_cast<std::int32_t>(TargetCoefficient(count) * static_cast<float>(Damage()));
    engine::Transform& muzzle = *pistolLinks.shootPoint;
    auto* shell = Pool().Get<Projectiles::ShootGunProjectile>(pistolLinks.projectilePool,
                                                              muzzle.Position(), muzzle.Rotation());
    if (shell != nullptr)
        shell->Init(aims, shootGunSettings.bulletCount, damage, pistolLinks.projectilePool);
}

}  // namespace Scripts::Weapons
