/*
 * Lends scene objects by pool name and takes them back for reuse. Get pops from the end of the
 * free list, so the last one released comes out first, and falls back on Build when none is left.
 * The list holds handles that read as null once their object is destroyed; Get discards those and
 * FreeCount leaves them out. Objects in use are not recorded in the pool, so the caller has to
 * name the right one on release.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/Scene.h"
#include "engine/util/Log.h"

namespace engine {

void ObjectPool::Register(std::string poolName, Template from, int size) {
    if (Has(poolName)) {
        Log::Error("object pool '{}' is already registered", poolName);
        return;
    }
    // The reference stays valid if other pools are added, since std::map does not move its
    // elements.
    Pool& pool = _pools.emplace(std::move(poolName), Pool{std::move(from), {}}).first->second;
    for (int i = 0; i < size; ++i) pool.free.emplace_back(Build(pool));
}

bool ObjectPool::Has(std::string_view poolName) const {
    return _pools.contains(poolName);
}

SceneObject* ObjectPool::Get(std::string_view poolName, glm::vec3 position, glm::quat rotation) {
    Pool* pool = Find(poolName);
    if (pool == nullptr) return nullptr;
    SceneObject* taken = nullptr;
    while (taken == nullptr && !pool->free.empty()) {
        taken = pool->free.back().Get();  // skips instances destroyed while free
        pool->free.pop_back();
    }
    if (taken == nullptr) taken = &Build(*pool);
    // Placed before activation, so components that are told of it already see the new position.
    taken->GetTransform().SetPositionAndRotation(position, rotation);
    taken->SetActive(true);
    return taken;
}

void ObjectPool::Release(std::string_view poolName, SceneObject& object) {
    Pool* pool = Find(poolName);
    // An inactive object counts as already released: listing it twice would let Get hand it to two
    // callers. It therefore has to be active still when it is given back.
    if (pool == nullptr || !object.IsAlive() || !object.ActiveSelf()) return;
    object.SetActive(false);
    pool->free.emplace_back(object);
}

size_t ObjectPool::FreeCount(std::string_view poolName) const {
    const auto pool = _pools.find(poolName);
    // Unlike Find, an unknown name gives 0 here without an error in the log.
    if (pool == _pools.end()) return 0;
    size_t count = 0;
    for (const auto& free : pool->second.free) count += free ? 1 : 0;
    return count;
}

ObjectPool::Pool* ObjectPool::Find(std::string_view poolName) {
    const auto pool = _pools.find(poolName);
    if (pool != _pools.end()) return &pool->second;
    Log::Error("no object pool named '{}'", poolName);
    return nullptr;
}

// Instances are built inactive, so their creation set-up runs when they are first taken.
SceneObject& ObjectPool::Build(Pool& pool) {
    Scene::BuildScope build(_scene);
    SceneObject& object = _scene.Instantiate(pool.from);
    object.SetActive(false);
    return object;
}

}  // namespace engine
