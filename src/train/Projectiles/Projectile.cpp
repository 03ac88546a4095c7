/*
 * Runs a pooled bullet from launch to release. Init stores the launch data, starts the flight
 * routine and spawns the launch effects; the routine then moves the bullet frame by frame until a
 * contact ends the flight or its lifetime runs out. Each of these ends goes through ReturnToPool,
 * which stops the routine before the object is released.
 */
#include "train/Projectiles/Projectile.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "train/Units/Zombie.h"

#include <glm/gtc/quaternion.hpp>

namespace Scripts::Projectiles {

namespace {
constexpr float SamePoint = 0.00001f;
}

void Projectile::Init(Units::Zombie& targetZombie, std::int32_t damage, std::string objectPool) {
    // Comes first because the flight reads the target and launch position stored here.
    ProjectileBase::Init(targetZombie, damage, std::move(objectPool));
    StartFlight();
    if (projectileSettings.hasMuzzleflare) Effect(projectileSettings.muzzleflarePool);
    if (projectileSettings.hasShells) Effect(projectileSettings.shellsPool);
}

void Projectile::StartFlight() {
    _flyRoutine = StartRoutine(FlyToTarget());
}

void Projectile::Effect(const std::string& pool) {
    const engine::Transform& transform = GetTransform();
    Pool().Get(pool, transform.Position(), transform.Rotation());
}

// The heading is fixed at launch. While the target lives the bullet homes on its moving shoot
// point at `speed`; once it is dead the bullet flies straight on.
engine::Routine Projectile::FlyToTarget() {
    engine::Transform& transform = GetTransform();
    glm::vec3 direction{0.0f};
    if (Units::Zombie* target = TargetZombie()) {
        const glm::vec3 toTarget = target->ShootPoint().Position() - LaunchPosition();
        // A target at the launch point leaves the heading zero, since normalising a zero vector
        // would divide by zero; the bullet then keeps its rotation.
        if (glm::length(toTarget) > SamePoint) direction = glm::normalize(toTarget);
    }
    for (float t = 0.0f; t < LifeTime;) {
        const float frameTime = GetTime().DeltaTime();
        // Fetched anew each frame, because the target can die or vanish between frames.
        const Units::Zombie* target = TargetZombie();
        if (target == nullptr || target->IsDead()) {
            transform.Translate(direction * projectileSettings.speed * frameTime);
        } else {
            const glm::vec3 goal = target->ShootPoint().Position();
            const glm::vec3 toGoal = goal - transform.Position();
            const float step = projectileSettings.speed * frameTime;
            const float distance = glm::length(toGoal);
            // Landing on the goal once it is within a step prevents overshooting and dividing by a
            // zero distance. At speed 30 and a frame of 0.02 s the step is 0.6, so a goal 0.4 away
            // is reached at once.
            transform.SetPosition(
                distance <= step ? goal : transform.Position() + toGoal / distance * step);
        }
        if (direction != glm::vec3(0.0f))
            transform.SetRotation(glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
        t += frameTime;
        co_await engine::NextFrame{};
    }
    ReturnToPool();
}

void Projectile::TriggerEntered(engine::Collider& other) {
    if (projectileSettings.hasImpact) Effect(projectileSettings.impactPool);
    if (IsSplash()) {
        // Any contact sets off a splash, zombie or not. The call is virtual, so a subclass can
        // choose whom it hits, and this class's version also returns the bullet to its pool.
        HitZombie(nullptr);
        return;
    }
    Units::Zombie* zombie = other.GetObject().GetComponent<Units::Zombie>();
    if (zombie == nullptr) return;
    zombie->GetDamage(Damage());
    ReturnToPool();
}

void Projectile::HitZombie(const engine::Transform* damagePoint) {
    ProjectileBase::HitZombie(damagePoint);
    ReturnToPool();
}

void Projectile::ReturnToPool() {
    if (_flyRoutine) StopRoutine(_flyRoutine);
    _flyRoutine = {};
    ProjectileBase::ReturnToPool();
}

}  // namespace Scripts::Projectiles
