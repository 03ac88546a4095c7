#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

// What audio sources hand their sounds to: the back end that mixes playing voices for the
// speakers. The window front end brings a real one; headless runs use SilentMixer.
class AudioMixer {
public:
    // 0 is no voice.
    using Voice = std::uint64_t;

    AudioMixer() = default;
    virtual ~AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts the clip from its beginning at `volume` (0..1); a looping voice repeats until stopped.
    virtual Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // A voice that has ended already, or was never started, is ignored.
    virtual void Stop(Voice voice) = 0;
};

}  // namespace engine
