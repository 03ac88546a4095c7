/*
 * Switches one laser object on and off instead of spawning projectiles. An attack frame turns the
 * gun, shows the beam if the target is in range, and deals a hit once the cooldown has passed.
 */
#include "train/Weapons/LaserWeapon.h"

#include "train/Projectiles/Laser.h"
#include "train/Units/Zombie.h"

namespace Scripts::Weapons {

LaserWeapon::LaserWeapon(const AttackingObject::Settings& base, const Weapon::Settings& settings,
                         Weapon::Links weaponLinks, Projectiles::Laser& laser)
    : Weapon(base, settings, std::move(weaponLinks)), _laser(laser) {}

void LaserWeapon::Started() {
    Weapon::Started();
    _laser.SetDamage(Damage());
}

void LaserWeapon::IdleState() {
    _laser.GetObject().SetActive(false);
}

void LaserWeapon::AttackState() {
    Rotate();
    const bool canAttack = CanAttack();
    _laser.GetObject().SetActive(canAttack);
    if (!canAttack) return;
    // CanAttack has just confirmed a target, so the pointer can be dereferenced.
    Units::Zombie& target = *TargetZombie();
    _laser.UpdateTargetZombie(&target);
    if (AttackTimer() < CoolDown()) return;
    _laser.HitZombie(&target.ShootPoint());
    ResetAttackTimer();
}

}  // namespace Scripts::Weapons
