/*
 * Finds the scene's pools once at creation; each activation then starts a routine that waits and
 * releases the object to the pool named in its settings.
 */
#include "train/Helpers/PoolElement.h"

#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"

namespace Scripts::Helpers {

void PoolElement::Created() {
    _pool = &GetScene().Pools();
}

void PoolElement::Activated() {
    StartRoutine(ReturnLater());
}

engine::Routine PoolElement::ReturnLater() {
    co_await engine::WaitSeconds{settings.lifeTime};
    ReleaseToPool();
}

void PoolElement::ReleaseToPool() {
    _pool->Release(settings.pool, GetObject());
}

}  // namespace Scripts::Helpers
