/*
 * Drives a single particle system in frames of fixed length and checks how many particles live,
 * where they are and when the Stopped event fires. Build loads a new scene around given settings
 * and subscribes a counter, then a test plays, stops or deactivates the system and runs frames in
 * between. Rates, lifetimes and durations are chosen so that the expected counts can be worked out
 * by hand. The settings tests at the end check that bad values are refused.
 */
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::testing {
namespace {

// Frames of a tenth of a second, so that a rate of 10 a second emits one particle a frame.
constexpr double Frame = 0.1;

class ParticleTest : public SceneFixture {
protected:
    // May be called several times in a test: each call loads another scene and points system at
    // the new one. The stop count is not reset between calls, and it starts to listen only once
    // loading is done.
    ParticleSystem& Build(const ParticleSettings& settings) {
        Load([&](Scene& scene) {
            system = &scene.CreateObject("Effect").AddComponent<ParticleSystem>(settings);
        });
        system->Stopped.Subscribe([this] { ++stops; });
        return *system;
    }

    static ParticleSettings Settings() {
        ParticleSettings settings;
        settings.playOnAwake = false;
        settings.rateOverTime = 10.0f;
        // Lies between five and six frames, so a particle's death never falls on a frame boundary,
        // where rounding would decide the count.
        settings.startLifetime = 0.55f;
        settings.duration = 1.0f;
        return settings;
    }

    ParticleSystem* system = nullptr;
    int stops = 0;
};

TEST_F(ParticleTest, Play_EmitsAtTheRateTimesTheFactor) {
    struct Case {
        float factor;
        int burst;
        size_t expectedAlive;
    };
    // Over five frames: a rate of 10 a second times the factor, plus the burst at the start.
    const Case cases[] = {{1.0f, 0, 5}, {0.0f, 0, 0}, {2.0f, 0, 10}, {0.5f, 0, 2}, {0.0f, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor << ", burst " << c.burst);
        ParticleSettings settings = Settings();
        settings.burstCount = c.burst;
        // Longer than the test runs, so the count is of all particles emitted.
        settings.startLifetime = 10.0f;
        Build(settings);
        system->SetEmissionRateFactor(c.factor);
        // Nothing may appear before Play, since playOnAwake is off.
        RunFrames(3, Frame);
        EXPECT_TRUE(system->Particles().empty());
        system->Play();
        EXPECT_TRUE(system->IsPlaying());
        RunFrames(5, Frame);
        EXPECT_EQ(system->Particles().size(), c.expectedAlive);
    }
}

TEST_F(ParticleTest, Stop_EndsEmissionAndNotifiesOnceWhenTheLastParticleDies) {
    Build(Settings());
    system->Play();
    RunFrames(8, Frame);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    const size_t alive = system->Particles().size();
    RunFrames(2, Frame);
    EXPECT_LT(system->Particles().size(), alive);
    EXPECT_EQ(stops, 0);
    // Six frames have now passed since Stop, 0.6 s, which outlasts the 0.55 s lifetime of even the
    // newest particle.
    RunFrames(4, Frame);
    EXPECT_TRUE(system->Particles().empty());
    EXPECT_EQ(stops, 1);
    // Stopping a system that has already ended must not raise the event again.
    system->Stop();
    RunFrames(10, Frame);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, StopWithClear_NotifiesInTheNextStep) {
    Build(Settings());
    system->Play();
    RunFrames(3, Frame);
    system->Stop(true);
    EXPECT_FALSE(system->IsAlive());
    // The particles are gone at once, but the event waits for the next simulation step, so the
    // caller of Stop is not notified from inside its own call.
    EXPECT_EQ(stops, 0);
    RunFrames(3, Frame);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, NonLoopingSystem_StopsAfterItsDurationAndNotifiesWhenItsParticlesDie) {
    ParticleSettings settings = Settings();
    settings.looping = false;
    Build(settings);
    system->Play();
    // Ten frames make up the duration of 1 s; the last particles then need up to 0.55 s more,
    // which the next six frames cover.
    RunFrames(10, Frame);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(stops, 0);
    RunFrames(6, Frame);
    EXPECT_EQ(stops, 1);
    system->Play();
    // A second run takes about 1.6 s to emit and die out, so 2 s is enough for its own
    // notification.
    RunFrames(20, Frame);
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, Looping_GoesOnPastItsDurationWithABurstEachCycle) {
    ParticleSettings settings = Settings();
    settings.rateOverTime = 0.0f;
    settings.burstCount = 3;
    // Keeps the particles of all three cycles alive, so the total is 3 * 3 = 9.
    settings.startLifetime = 100.0f;
    Build(settings);
    system->Play();
    RunFrames(25, Frame);  // cycles start at 0, 1 and 2 seconds
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->Particles().size(), 9u);
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleTest, StartColor_AppliesToParticlesEmittedFromThenOn) {
    Build(Settings());
    system->Play();
    RunFrames(1, Frame);
    const Color red{1, 0, 0, 1};
    system->SetStartColor(red);
    RunFrames(1, Frame);
    ASSERT_EQ(system->Particles().size(), 2u);
    // Particles are listed in order of emission here, and the older one keeps the colour it was
    // born with.
    EXPECT_EQ(system->Particles()[0].color, Colors::White);
    EXPECT_EQ(system->Particles()[1].color, red);
}

TEST_F(ParticleTest, Deactivating_ClearsWithoutNotificationAndPlayOnAwakeRestarts) {
    ParticleSettings settings = Settings();
    settings.playOnAwake = true;
    Build(settings);
    EXPECT_TRUE(system->IsPlaying());
    RunFrames(3, Frame);
    // Deactivation drops the particles immediately, without waiting for a frame, and unlike Stop
    // it leaves the counter at zero even after more frames.
    system->GetObject().SetActive(false);
    EXPECT_FALSE(system->IsAlive());
    RunFrames(3, Frame);
    system->GetObject().SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleTest, SimulationSpace_DecidesWhetherParticlesMoveWithTheObject) {
    for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSettings settings = Settings();
        settings.simulationSpace = space;
        settings.startSpeed = 0.0f;
        Build(settings);
        Transform& transform = system->GetTransform();
        transform.SetPosition({5, 0, 0});
        system->Play();
        RunFrames(1, Frame);
        transform.SetPosition({0, 0, 0});
        ASSERT_EQ(system->Particles().size(), 1u);
        // A stored position is relative to the object in local space and absolute in world space,
        // so only the local one goes through the transform. Emitted at x = 5 with the object now
        // back at 0, they come to 0 and 5.
        const glm::vec3 stored = system->Particles()[0].position;
        const glm::vec3 world =
            space == SimulationSpace::Local ? transform.TransformPoint(stored) : stored;
        EXPECT_EQ(world, space == SimulationSpace::Local ? glm::vec3(0) : glm::vec3(5, 0, 0));
    }
}

TEST_F(ParticleTest, Particles_FlyWithinTheConeAtTheirSpeed) {
    ParticleSettings settings = Settings();
    settings.coneAngle = 20.0f;
    settings.startSpeed = 3.0f;
    settings.rateOverTime = 200.0f;
    Build(settings);
    system->Play();
    RunFrames(2, Frame);
    ASSERT_EQ(system->Particles().size(), 40u);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 1e-4f);
        // The z part of the unit direction is the cosine of its angle to the z axis, so coneAngle
        // is measured from the axis to the side: 20 degrees demands at least about 0.94.
        EXPECT_GE(particle.velocity.z / 3.0f, std::cos(glm::radians(20.0f)) - 1e-5f);
    }
}

TEST(ParticleSettingsTest, OutOfRangeSettings_AreRefusedNamingTheField) {
    struct Case {
        const char* field;
        void (*spoil)(ParticleSettings&);
    };
    // Each entry spoils one field of otherwise default settings, so the message must name that
    // field. NaN is included because every ordering comparison with it is false, which a plain
    // test for negative values would miss.
    const Case cases[] = {
        {"duration", [](ParticleSettings& s) { s.duration = 0.0f; }},
        {"startLifetime", [](ParticleSettings& s) { s.startLifetime = -1.0f; }},
        {"rateOverTime", [](ParticleSettings& s) { s.rateOverTime = std::nanf(""); }},
        {"emissionRateFactor", [](ParticleSettings& s) { s.emissionRateFactor = -0.5f; }},
        {"burstCount", [](ParticleSettings& s) { s.burstCount = -1; }},
        {"coneAngle", [](ParticleSettings& s) { s.coneAngle = 200.0f; }},
        {"maxParticles", [](ParticleSettings& s) { s.maxParticles = -3; }},
    };
    for (const Case& c : cases) {
        ParticleSettings settings;
        c.spoil(settings);
        try {
            const ParticleSystem refused(settings);
            ADD_FAILURE() << c.field << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST_F(ParticleTest, EmissionRateFactor_RefusesNegativeValues) {
    Build(Settings());
    LogCapture log;
    system->SetEmissionRateFactor(-1.0f);
    EXPECT_TRUE(log.HasError("emission rate factor -1 refused"));
    // A refused value leaves the former factor in force.
    EXPECT_EQ(system->EmissionRateFactor(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
