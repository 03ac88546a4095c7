#pragma once

#include "engine/render/Color.h"
#include "train/Projectiles/Projectile.h"
#include "train/Projectiles/ShootGunProjectile.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"
#include "train/Weapons/ShootGunWeapon.h"
#include "train/Weapons/Weapon.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Scripts::authoring {

struct ZombieContent {
    std::string name;
    Units::AttackingObject::Settings base;
    Units::Zombie::Settings settings;
    float speed = 8.0f;  // the mover's base speed, times the wave's multiplier
    float scale = 1.0f;
    engine::Color bodyColor{0.4f, 0.6f, 0.3f, 1.0f};
};

enum class TurretKind { Pistol, ShootGun, Laser };

struct TurretContent {
    TurretKind kind = TurretKind::Pistol;
    Units::AttackingObject::Settings base;
    Weapons::Weapon::Settings weapon;
    Weapons::ShootGunWeapon::Settings shootGun;
    std::string projectilePool;  // pistol and shotgun
    Projectiles::ProjectileBase::Settings laser;
    engine::Color color{0.5f, 0.5f, 0.55f, 1.0f};
    float scale = 1.0f;
};

// A bullet, or a shotgun shell when it names a pellet pool.
struct ProjectileContent {
    std::string pool;
    int poolSize = 0;
    Projectiles::ProjectileBase::Settings base;
    Projectiles::Projectile::Settings settings;
    Projectiles::ShootGunProjectile::Settings shell;
    float size = 0.2f;
    engine::Color color{1.0f, 0.85f, 0.3f, 1.0f};
    bool IsShell() const { return !shell.projectileParticles.empty(); }
};

// A pooled effect: a burst of particles, or a pellet flying on.
struct EffectContent {
    std::string pool;
    int poolSize = 0;
    float lifeTime = 0.3f;
    float size = 0.2f;
    engine::Color color{1.0f, 0.8f, 0.4f, 1.0f};
    int burstCount = 8;
    float particleSpeed = 3.0f;
    bool pellet = false;  // a shotgun pellet flying on, not a burst
};

struct BattleContent {
    Units::ZombieManager::Settings zombieManager;
    float spreadFrom = -2.0f;  // local X of the spawn markers
    float spreadTo = 2.0f;
    std::vector<ZombieContent> usualZombies;  // at least one
    ZombieContent fastZombie;
    ZombieContent bigZombie;
    std::string damageTextPool = "DamageText";
    int damageTextPoolSize = 0;
    float damageTextLifeTime = 0.8f;
    std::vector<TurretContent> turrets;  // one per level, at least one
    std::vector<ProjectileContent> projectiles;
    std::vector<EffectContent> effects;
};

}  // namespace Scripts::authoring
