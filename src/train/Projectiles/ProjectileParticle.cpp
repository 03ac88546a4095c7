#include "train/Projectiles/ProjectileParticle.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"

namespace Scripts::Projectiles {

void ProjectileParticle::Created() {
    _pool = &GetScene().Pools();
}

void ProjectileParticle::Step() {
    engine::Transform& transform = GetTransform();
    transform.Translate(transform.Forward() * GetTime().DeltaTime() * _speed);
}

// Releasing ends the pending call with the object, so an early release is the only one.
void ProjectileParticle::Init(std::string poolName, float speed) {
    _poolName = std::move(poolName);
    _speed = speed;
    CallLater([this] { ReleaseObject(); }, LifeTime);
}

void ProjectileParticle::TriggerEntered(engine::Collider&) {
    ReleaseObject();
}

void ProjectileParticle::ReleaseObject() {
    _pool->Release(_poolName, GetObject());
}

}  // namespace Scripts::Projectiles
