/*
 * Names the train game's collision layers and fills in which pairs of them meet in a given physics
 * world, starting from none and adding the few that are wanted.
 */
#include "train/authoring/TrainLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace Scripts::authoring {

void TrainLayers::SetUp(engine::PhysicsWorld& physics) {
    engine::Layers::Define(Zombie, "Zombie");
    engine::Layers::Define(Projectile, "Projectile");
    engine::Layers::Define(Train, "Train");
    engine::Layers::Define(Ragdoll, "Ragdoll");
    engine::Layers::Define(Slot, "Slot");
    const int kept[][2] = {{Zombie, Train},
                           {Zombie, Projectile},
                           {Train, Default},
                           {Ragdoll, Default},
                           {Ragdoll, Train}};
    // Clears each pair of the six layers, a layer with itself included, before the kept ones are
    // switched on; the other way round the loop would erase them.
    for (int a : {Default, Zombie, Projectile, Train, Ragdoll, Slot}) {
        for (int b : {Default, Zombie, Projectile, Train, Ragdoll, Slot})
            physics.SetLayersCollide(a, b, false);
    }
    for (const auto& pair : kept) physics.SetLayersCollide(pair[0], pair[1], true);
}

}  // namespace Scripts::authoring
