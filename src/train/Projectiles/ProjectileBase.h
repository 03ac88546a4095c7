#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string>

namespace engine {
class ObjectPool;
class Transform;
}  // namespace engine
namespace Scripts::Units {
class Zombie;
}

namespace Scripts::Projectiles {

// What carries a turret's damage to the zombies: it deals its damage to the zombies within a
// sphere, to the first one found or, with splash, to all of them.
class ProjectileBase : public engine::Component {
public:
    struct Settings {
        float damageRadius = 0.5f;
        bool isSplash = false;
    };

    explicit ProjectileBase(const Settings& settings) : baseSettings(settings) {}

    virtual void Init(Units::Zombie& targetZombie, std::int32_t damage, std::string objectPool);
    virtual void UpdateTargetZombie(Units::Zombie* targetZombie);
    virtual void ReturnToPool();
    // The sphere is centred on the point, or on the projectile when there is none.
    virtual void HitZombie(const engine::Transform* damagePoint);
    void SetDamage(std::int32_t damage) { _damage = damage; }
    std::int32_t Damage() const { return _damage; }
    bool IsSplash() const { return baseSettings.isSplash; }

    const Settings baseSettings;

protected:
    void Created() override;

    void Launch(std::string objectPool, Units::Zombie* targetZombie, std::int32_t damage);
    glm::vec3 LaunchPosition() const { return _launchPosition; }
    Units::Zombie* TargetZombie() const { return _targetZombie.Get(); }
    engine::ObjectPool& Pool() const { return *_pool; }

private:
    float _damageRadius = 0.0f;
    glm::vec3 _launchPosition{0.0f};
    engine::Handle<Units::Zombie> _targetZombie;
    std::int32_t _damage = 0;
    std::string _projectilePool;
    engine::ObjectPool* _pool = nullptr;
};

}  // namespace Scripts::Projectiles
