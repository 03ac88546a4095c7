#pragma once

#include "train/Weapons/Weapon.h"

#include <string>

namespace engine {
class ObjectPool;
}

namespace Scripts::Weapons {

// Fires one homing projectile at its target per attack.
class PistolWeapon : public Weapon {
public:
    struct Links {
        engine::Transform* shootPoint = nullptr;  // where projectiles appear, and their heading
        std::string projectilePool;
    };

    PistolWeapon(const AttackingObject::Settings& base, const Weapon::Settings& settings,
                 Weapon::Links weaponLinks, Links links);

    const Links pistolLinks;

protected:
    void Started() override;
    void AttackState() override;
    virtual void Fire();

    engine::ObjectPool& Pool() const { return *_pool; }

private:
    engine::ObjectPool* _pool = nullptr;
};

}  // namespace Scripts::Weapons
