#include "train/Projectiles/ShootGunProjectile.h"

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "train/Projectiles/ProjectileParticle.h"
#include "train/Units/Zombie.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Scripts::Projectiles {

void ShootGunProjectile::Init(std::span<Units::Zombie* const> targetZombies,
                              std::int32_t bulletCount, std::int32_t damage,
                              std::string objectPool) {
    _targetZombies.assign(targetZombies.begin(), targetZombies.end());
    Launch(std::move(objectPool), targetZombies.front(), damage);
    StartFlight();
    CreateProjectiles(bulletCount);
}

// An odd count puts one pellet on the heading; the rest fan out in pairs, one to each side,
// each pair a step further out, so the fan never passes half the field to either side.
void ShootGunProjectile::CreateProjectiles(std::int32_t bulletCount) {
    if (projectileSettings.hasMuzzleflare) Effect(projectileSettings.muzzleflarePool);
    const float heading = std::fmod(GetTransform().EulerAngles().y + 360.0f, 360.0f);
    if (bulletCount % 2 == 1) {
        Pellet(heading);
        --bulletCount;
    }
    if (bulletCount < 1) return;
    const float step = shellSettings.fieldOfShooting / static_cast<float>(bulletCount);
    for (std::int32_t i = 0; i < bulletCount; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        Pellet(heading + step * side * static_cast<float>(i / 2 + 1));
    }
}

void ShootGunProjectile::Pellet(float heading) {
    if (projectileSettings.hasShells) Effect(projectileSettings.shellsPool);
    const glm::quat yaw = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
    auto* pellet = Pool().Get<ProjectileParticle>(shellSettings.projectileParticles,
                                                  GetTransform().Position(), yaw);
    if (pellet != nullptr)
        pellet->Init(shellSettings.projectileParticles, projectileSettings.speed);
}

// Every listed target once, the dead ones ignoring it, with an impact at each.
void ShootGunProjectile::HitZombie(const engine::Transform*) {
    for (const engine::Handle<Units::Zombie>& target : _targetZombies) {
        if (!target) continue;
        target->GetDamage(Damage());
        if (projectileSettings.hasImpact) {
            const engine::Transform& point = target->ShootPoint();
            Pool().Get(projectileSettings.impactPool, point.Position(), point.Rotation());
        }
    }
    ReturnToPool();
}

}  // namespace Scripts::Projectiles
