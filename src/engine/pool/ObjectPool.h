#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Reusable instances of templates, addressed by pool name. Taking activates a free instance
// (its components get Activated, and Created the first time); releasing deactivates it, which
// ends its routines. A pool with no free instance builds one more.
class ObjectPool final {
public:
    explicit ObjectPool(Scene& scene) : _scene(scene) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Builds `size` inactive instances up front; registering a name twice is refused.
    void Register(std::string poolName, Template from, int size);
    bool Has(std::string_view poolName) const;

    // Null, with an error logged, for an unknown pool.
    SceneObject* Get(std::string_view poolName, glm::vec3 position, glm::quat rotation);
    // The instance's component of type T; null if it has none (the instance is then released).
    template <typename T>
    T* Get(std::string_view poolName, glm::vec3 position, glm::quat rotation);

    void Release(std::string_view poolName, SceneObject& object);

    size_t FreeCount(std::string_view poolName) const;

private:
    struct Pool {
        Template from;
        std::vector<Handle<SceneObject>> free;
    };

    Pool* Find(std::string_view poolName);
    SceneObject& Build(Pool& pool);

    Scene& _scene;
    std::map<std::string, Pool, std::less<>> _pools;
};

template <typename T>
T* ObjectPool::Get(std::string_view poolName, glm::vec3 position, glm::quat rotation) {
    SceneObject* object = Get(poolName, position, rotation);
    if (object == nullptr) return nullptr;
    T* component = object->GetComponent<T>();
    if (component == nullptr) Release(poolName, *object);
    return component;
}

}  // namespace engine
