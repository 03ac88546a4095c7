#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

// Plays a clip through the application's mixer. A play lasts the clip's length of real time
// (sound is not slowed by the time scale) unless it loops; it ends early when stopped, when the
// clip is replaced, or when the source is disabled, deactivated or destroyed.
class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to 0..1; a voice that is playing follows at once.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    // From the next Play on.
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnEnable() const { return _playOnEnable; }
    // Plays every time the source becomes enabled on an active object.
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    // From the beginning, also when already playing. A source that is not active and enabled,
    // or has no clip, logs an error and stays silent.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    // Before Created: takes the mixer.
    void Inject(Container& container) override;
    // Every enable: plays if PlayOnEnable.
    void Activated() override;
    // Every frame: hands a voice whose clip has run out back to the mixer.
    void Step() override;
    // When disabled or deactivated, and so also when destroyed: stops.
    void Deactivated() override;

private:
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnEnable = false;
    AudioMixer* _mixer = nullptr;
    AudioMixer::Voice _voice = 0;
    bool _voiceLoops = false;
    double _startedAt = 0.0;  // real time
};

}  // namespace engine
