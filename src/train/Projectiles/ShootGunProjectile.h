#pragma once

#include "engine/core/Handle.h"
#include "train/Projectiles/Projectile.h"

#include <span>
#include <string>
#include <vector>

namespace Scripts::Projectiles {

// A shotgun shell: flies to its first target as a bullet does, throws a fan of cosmetic
// pellets, and on a splash contact hits every target its turret chose.
class ShootGunProjectile final : public Projectile {
public:
    struct Settings {
        std::string projectileParticles;  // the pellets' pool
        float fieldOfShooting = 20.0f;    // degrees of the whole fan
    };

    ShootGunProjectile(const ProjectileBase::Settings& base, const Projectile::Settings& projectile,
                       Settings settings)
        : Projectile(base, projectile), shellSettings(std::move(settings)) {}

    // `targetZombies` nearest first, never empty.
    void Init(std::span<Units::Zombie* const> targetZombies, std::int32_t bulletCount,
              std::int32_t damage, std::string objectPool);
    void HitZombie(const engine::Transform* damagePoint) override;

    const Settings shellSettings;

private:
    void CreateProjectiles(std::int32_t bulletCount);
    void Pellet(float heading);

    std::vector<engine::Handle<Units::Zombie>> _targetZombies;
};

}  // namespace Scripts::Projectiles
