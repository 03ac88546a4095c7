/*
 * Checks that the particles gathered from a scene for drawing come out in world space with their
 * size and colour, and that a disabled system adds none. Each test emits one burst of motionless
 * particles, changes the emitter, then collects and inspects the instances.
 */
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleInstances.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class ParticleInstancesTest : public SceneFixture {
protected:
    ParticleSystem& Emitter(Scene& scene, SimulationSpace space) {
        ParticleSettings settings;
        settings.simulationSpace = space;
        settings.burstCount = 3;
        // Without rate or speed, the three burst particles stay at their birthplace, so a changed
        // position can only come from the object's move.
        settings.rateOverTime = 0.0f;
        settings.startSpeed = 0.0f;
        settings.startSize = 0.5f;
        settings.startColor = {1, 0.5f, 0, 1};
        SceneObject& object = scene.CreateObject("Emitter");
        object.GetTransform().SetPosition({10, 0, 0});
        return object.AddComponent<ParticleSystem>(settings);
    }
};

TEST_F(ParticleInstancesTest, Instances_AreInWorldSpaceWhateverTheSimulationSpace) {
    struct Case {
        SimulationSpace space;
        glm::vec3 afterMove;
    };
    // Emitted at the object, which then moves 5 along x: local particles go with it.
    const Case cases[] = {{SimulationSpace::Local, {15, 0, 0}},
                          {SimulationSpace::World, {10, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        Scene& scene = Load();
        ParticleSystem& system = Emitter(scene, c.space);
        // The burst has to be out before the object moves, or both spaces would give x = 15.
        RunFrames(1);
        system.GetTransform().SetPosition({15, 0, 0});
        ParticleInstances instances;
        instances.Collect(scene);
        ASSERT_EQ(instances.Instances().size(), 3u);
        for (const ParticleInstances::Instance& instance : instances.Instances()) {
            EXPECT_NEAR(glm::distance(instance.position, c.afterMove), 0.0f, 1e-4f);
            EXPECT_EQ(instance.size, 0.5f);
            EXPECT_EQ(instance.color, Color(1, 0.5f, 0, 1));
        }
    }
}

TEST_F(ParticleInstancesTest, DisabledSystem_ShowsNothing) {
    Scene& scene = Load();
    ParticleSystem& system = Emitter(scene, SimulationSpace::World);
    RunFrames(1);
    // The three particles were emitted in the frame before, so an empty result comes from the
    // disabling.
    system.SetEnabled(false);
    ParticleInstances instances;
    instances.Collect(scene);
    EXPECT_TRUE(instances.Instances().empty());
}

}  // namespace
}  // namespace engine::testing
