#pragma once

namespace engine {
class PhysicsWorld;
}

namespace Scripts::authoring {

// The collision layers of the train game. Bullets meet only zombies, zombies only the train
// and bullets, so that the thousands of movers never pair among themselves.
struct TrainLayers {
    static constexpr int Default = 0;  // chunk triggers
    static constexpr int Zombie = 8;
    static constexpr int Projectile = 9;
    static constexpr int Train = 10;
    static constexpr int Ragdoll = 11;
    static constexpr int Slot = 12;  // the pointer's boxes over the slots; meets nothing

    // Names the layers and sets which of them meet in this world.
    static void SetUp(engine::PhysicsWorld& physics);
};

}  // namespace Scripts::authoring
