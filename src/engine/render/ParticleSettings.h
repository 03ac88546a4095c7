#pragma once

#include "engine/render/Color.h"

#include <cstdint>

namespace engine {

enum class SimulationSpace {
    // Particles move with the system's object.
    Local,
    // Particles stay where they were emitted when the object moves.
    World,
};

// How a particle system emits, as authored. Times are seconds, distances world units.
struct ParticleSettings {
    // One emission cycle; a looping system starts the next at once.
    float duration = 5.0f;
    bool looping = true;
    // Plays every time the object is enabled.
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Colors::White;
    // Times 9.81 units per second squared, downward in the world.
    float gravityModifier = 0.0f;
    // Particles a second while playing, times the emission rate factor.
    float rateOverTime = 10.0f;
    float emissionRateFactor = 1.0f;
    // Emitted at once at the start of every cycle; the rate factor leaves it alone.
    int burstCount = 0;
    // Directions spread up to this many degrees around the object's forward.
    float coneAngle = 25.0f;
    // Particles start anywhere within this distance of the object.
    float shapeRadius = 0.0f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    std::uint64_t randomSeed = 0;

    // Throws std::invalid_argument naming the first field out of range.
    void Validate() const;
};

}  // namespace engine
