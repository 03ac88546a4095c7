/*
 * Emits, moves and retires particles, one Step per frame. Play and Stop only set flags and clocks;
 * Step does the work, first moving the living particles, then emitting, then raising Stopped once
 * a stopped system has no particles left. Randomness comes from a state of its own seeded by the
 * settings, so the same seed and the same steps give the same effect.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};

// splitmix64: a small generator of the system's own, so that effects never draw from the
// game's generator and shift its sequence.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSettings& settings) {
    SetSettings(settings);
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    // Validation comes first, so settings that throw leave the old ones in force.
    settings.Validate();
    _settings = settings;
    // The sequence restarts here and not in Play, so a replay goes on with new random values.
    _randomState = settings.randomSeed;
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _burstDue = true;
    // Playing again before the last particles are gone cancels the Stopped event still due.
    _stopPending = false;
    _cycleTime = 0.0f;
    _emissionDebt = 0.0f;
}

// Stopped is not raised here, even with clear; the next Step that finds no particles raises it.
void ParticleSystem::Stop(bool clear) {
    if (clear) _particles.clear();
    if (!_playing) return;
    _playing = false;
    _stopPending = true;
}

void ParticleSystem::SetEmissionRateFactor(float factor) {
    if (!std::isfinite(factor) || factor < 0.0f) {
        Log::Error("particle system '{}': emission rate factor {} refused", GetObject().Name(),
                   factor);
        return;
    }
    // Written directly instead of through SetSettings, which would restart the random sequence.
    _settings.emissionRateFactor = factor;
}

void ParticleSystem::Activated() {
    if (_settings.playOnAwake) Play();
}

// Dropping the pending stop means a deactivated system goes quiet without raising Stopped.
void ParticleSystem::Deactivated() {
    _particles.clear();
    _playing = false;
    _stopPending = false;
}

void ParticleSystem::Step() {
    const float deltaTime = GetTime().DeltaTime();
    // Runs before Emit so that new particles start at age 0 at their start point, not a frame
    // further on.
    Simulate(deltaTime);
    if (_playing) Emit(deltaTime);
    if (_stopPending && _particles.empty()) {
        // Cleared before the event, so a handler that calls Play and Stop leaves its own pending
        // stop intact.
        _stopPending = false;
        Stopped.Raise();
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    std::erase_if(_particles, [deltaTime](Particle& particle) {
        particle.age += deltaTime;
        return particle.age >= particle.lifetime;
    });
    if (_particles.empty()) return;
    glm::vec3 gravity = Gravity * _settings.gravityModifier;
    if (_settings.simulationSpace == SimulationSpace::Local) {
        // Local velocities turn with the object, so gravity is turned the opposite way to keep
        // pointing down in the world.
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    }
    for (Particle& particle : _particles) {
        // Velocity changes before position: from rest with modifier 1 and a 0.1 s step, velocity
        // becomes -0.981 and the particle falls 0.0981.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
}

// Runs the emission clock over one frame, which may cross the end of one or more cycles.
void ParticleSystem::Emit(float deltaTime) {
    const float rate = _settings.rateOverTime * _settings.emissionRateFactor;
    float remaining = deltaTime;
    while (_playing) {
        if (_burstDue) {
            _burstDue = false;
            for (int i = 0; i < _settings.burstCount; ++i) EmitOne();
        }
        const float span = std::min(remaining, _settings.duration - _cycleTime);
        // The fraction left over carries to later frames. At 10 a second and 0.016 s frames each
        // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _emissionDebt += rate * span;
        for (; _emissionDebt >= 1.0f; _emissionDebt -= 1.0f) EmitOne();
        _cycleTime += span;
        remaining -= span;
        // A frame that ends exactly with a looping cycle goes round once more with no time left,
        // which fires the next burst at once.
        if (_cycleTime < _settings.duration) break;
        _cycleTime = 0.0f;
        if (_settings.looping) {
            _burstDue = true;
        } else {
            _playing = false;
            _stopPending = true;
        }
    }
}

// A full system drops the particle, and Emit still counts it as paid, so no backlog builds up. The
// square root spreads directions outwards instead of crowding the axis: with coneAngle 25, a draw
// of 0.25 gives 12.5 degrees.
void ParticleSystem::EmitOne() {
    if (_particles.size() >= static_cast<size_t>(_settings.maxParticles)) return;
    // A direction in the cone around +Z, and a start point in the ball of shapeRadius.
    const float spread = glm::radians(_settings.coneAngle) * std::sqrt(Draw(0.0f, 1.0f));
    const float around = Draw(0.0f, glm::two_pi<float>());
    const glm::vec3 direction{std::sin(spread) * std::cos(around),
                              std::sin(spread) * std::sin(around), std::cos(spread)};
    // An even height with its matching ring radius covers the sphere evenly. The cube root does
    // the same for depth: a draw of 0.125 lands at half of shapeRadius.
    const float height = Draw(-1.0f, 1.0f);
    const float turn = Draw(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(1.0f - height * height);
    const glm::vec3 start = glm::vec3(ring * std::cos(turn), ring * std::sin(turn), height) *
                            (_settings.shapeRadius * std::cbrt(Draw(0.0f, 1.0f)));

    Particle particle;
    particle.position = start;
    particle.velocity = direction * _settings.startSpeed;
    // World particles take the object's place and rotation once, now; Local ones stay in its space
    // until ParticleInstances transforms them.
    if (_settings.simulationSpace == SimulationSpace::World) {
        const Transform& transform = GetTransform();
        particle.position = transform.Position() + transform.Rotation() * start;
        particle.velocity = transform.Rotation() * particle.velocity;
    }
    particle.color = _settings.startColor;
    particle.size = _settings.startSize;
    particle.lifetime = _settings.startLifetime;
    _particles.push_back(particle);
}

std::uint32_t ParticleSystem::NextDraw() {
    return static_cast<std::uint32_t>(Mix(_randomState) >> 32);
}

float ParticleSystem::Draw(float minimum, float maximum) {
    return Random::RangeFromDraw(NextDraw(), minimum, maximum);
}

}  // namespace engine
