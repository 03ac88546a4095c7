#pragma once

#include "train/Projectiles/ProjectileBase.h"

#include <string>

namespace Scripts::Projectiles {

// A homing bullet: it flies to its target's shoot point, straight on along its launch heading
// once the target is dead, and goes back to its pool on a zombie, on a splash, or after 3 s.
class Projectile : public ProjectileBase {
public:
    static constexpr float LifeTime = 3.0f;

    struct Settings {
        float speed = 30.0f;  // also the pellets' speed of a shotgun shell
        bool hasShells = false;
        std::string shellsPool;
        bool hasMuzzleflare = true;
        std::string muzzleflarePool;
        bool hasImpact = true;
        std::string impactPool;
    };

    Projectile(const ProjectileBase::Settings& base, const Settings& settings)
        : ProjectileBase(base), projectileSettings(settings) {}

    void Init(Units::Zombie& targetZombie, std::int32_t damage, std::string objectPool) override;
    void ReturnToPool() override;
    void HitZombie(const engine::Transform* damagePoint) override;

    const Settings projectileSettings;

protected:
    void TriggerEntered(engine::Collider& other) override;

    void StartFlight();
    // An effect from a pool at this projectile's place, when the pool is named.
    void Effect(const std::string& pool);

private:
    engine::Routine FlyToTarget();

    engine::RoutineHandle _flyRoutine;
};

}  // namespace Scripts::Projectiles
