#include "train/Weapons/PistolWeapon.h"

#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "train/Projectiles/Projectile.h"

namespace Scripts::Weapons {

PistolWeapon::PistolWeapon(const AttackingObject::Settings& base, const Weapon::Settings& settings,
                           Weapon::Links weaponLinks, Links links)
    : Weapon(base, settings, std::move(weaponLinks)), pistolLinks(std::move(links)) {}

void PistolWeapon::Started() {
    _pool = &GetScene().Pools();
    Weapon::Started();
}

// The timer goes on growing while nothing is in range, so the first frame with a target in
// range fires at once.
void PistolWeapon::AttackState() {
    Rotate();
    if (AttackTimer() < CoolDown() || !CanAttack()) return;
    Fire();
    ResetAttackTimer();
}

void PistolWeapon::Fire() {
    engine::Transform& muzzle = *pistolLinks.shootPoint;
    auto* projectile = _pool->Get<Projectiles::Projectile>(pistolLinks.projectilePool,
                                                           muzzle.Position(), muzzle.Rotation());
    if (projectile != nullptr)
        projectile->Init(*TargetZombie(), Damage(), pistolLinks.projectilePool);
}

}  // namespace Scripts::Weapons
