#pragma once

namespace engine {

// The collision world of one scene.
class PhysicsWorld final {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: moves the bodies, then reports trigger contacts.
    void Step(float fixedDelta);
};

}  // namespace engine
