#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// The voices a sound back end plays, summed into mono samples at AudioClip::SampleRate. It does
// no locking of its own: the back end holds its device's lock around every call.
class VoiceMixer final {
public:
    // An empty or missing clip gets no voice (0).
    AudioMixer::Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Volumes are clamped to 0..1; unknown voices are ignored.
    void SetVolume(AudioMixer::Voice voice, float volume);
    void Stop(AudioMixer::Voice voice);

    // Writes the next samples of every voice, summed and clipped to -1..1, over `out`; voices
    // that reach the end of a clip they do not loop are dropped.
    void Mix(std::span<float> out);
    size_t VoiceCount() const { return _voices.size(); }

private:
    struct PlayingVoice {
        AudioMixer::Voice voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        size_t position = 0;
    };

    // Adds the voice's next samples to `out`; false once it has ended.
    static bool AddInto(PlayingVoice& voice, std::span<float> out);

    std::vector<PlayingVoice> _voices;
    AudioMixer::Voice _nextVoice = 1;
};

}  // namespace engine
