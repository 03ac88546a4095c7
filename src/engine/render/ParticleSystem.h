#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Particles simulated on the CPU in Step, on scaled time. Playing means emitting: Play starts
// a cycle, Stop ends the emission and lets the particles alive finish (or clears them), and a
// cycle of a non-looping system ends by itself. Disabling the component or its object clears
// everything without a notification.
class ParticleSystem final : public Component {
public:
    struct Particle {
        // In the system's simulation space: local to its object, or world.
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        Color color{1.0f};
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Throws std::invalid_argument for settings out of range (ParticleSettings::Validate).
    explicit ParticleSystem(const ParticleSettings& settings = {});

    const ParticleSettings& Settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings);

    // Does nothing while playing.
    void Play();
    // With `clear` the particles alive vanish at once.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }

    // For particles emitted from now on.
    Color StartColor() const { return _settings.startColor; }
    void SetStartColor(Color color) { _settings.startColor = color; }
    float EmissionRateFactor() const { return _settings.emissionRateFactor; }
    // Refused with an error in the log unless a finite number of 0 or more.
    void SetEmissionRateFactor(float factor);

    const std::vector<Particle>& Particles() const { return _particles; }

    // Raised once in Step when, after a Stop or the end of a non-looping cycle, no particle is
    // left alive.
    Event<ParticleSystem> Stopped;

protected:
    // Plays, when set to play on awake.
    void Activated() override;
    // Every frame: ages and moves the particles, emits, and reports the stop.
    void Step() override;
    // Clears the particles and stops without a notification.
    void Deactivated() override;

private:
    void Simulate(float deltaTime);
    void Emit(float deltaTime);
    void EmitOne();
    std::uint32_t NextDraw();
    float Draw(float minimum, float maximum);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::uint64_t _randomState = 0;
    float _cycleTime = 0.0f;
    float _emissionDebt = 0.0f;
    bool _playing = false;
    bool _burstDue = false;
    bool _stopPending = false;
};

}  // namespace engine
