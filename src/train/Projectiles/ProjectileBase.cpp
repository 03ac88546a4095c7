/*
 * Holds what a launched projectile carries (target, damage, launch position and pool name) and
 * applies its damage. Launch fills these in for each flight and must run before ReturnToPool,
 * which releases the object under the stored pool name. HitZombie only deals damage here;
 * returning to the pool is a separate call.
 */
#include "train/Projectiles/ProjectileBase.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "train/Units/Zombie.h"

namespace Scripts::Projectiles {

void ProjectileBase::Created() {
    _pool = &GetScene().Pools();
    _damageRadius = baseSettings.damageRadius;
}

void ProjectileBase::Init(Units::Zombie& targetZombie, std::int32_t damage,
                          std::string objectPool) {
    Launch(std::move(objectPool), &targetZombie, damage);
}

void ProjectileBase::Launch(std::string objectPool, Units::Zombie* targetZombie,
                            std::int32_t damage) {
    _projectilePool = std::move(objectPool);
    _launchPosition = GetTransform().Position();
    // Virtual, so a subclass can use the target in its own way instead of storing it here.
    UpdateTargetZombie(targetZombie);
    _damage = damage;
}

void ProjectileBase::UpdateTargetZombie(Units::Zombie* targetZombie) {
    _targetZombie = targetZombie;
}

void ProjectileBase::ReturnToPool() {
    _pool->Release(_projectilePool, GetObject());
}

// In the order the query returns them, not by distance. A living zombie is found through the
// collider of its own object; dead ones ignore the damage themselves.
void ProjectileBase::HitZombie(const engine::Transform* damagePoint) {
    const glm::vec3 centre =
        damagePoint != nullptr ? damagePoint->Position() : GetTransform().Position();
    for (engine::Collider* collider : GetScene().Physics().OverlapSphere(centre, _damageRadius)) {
        Units::Zombie* zombie = collider->GetObject().GetComponent<Units::Zombie>();
        // Colliders without a zombie do not use up the single hit of a projectile without splash.
        if (zombie == nullptr) continue;
        zombie->GetDamage(_damage);
        if (!baseSettings.isSplash) return;
    }
}

}  // namespace Scripts::Projectiles
