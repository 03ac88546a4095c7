#pragma once

#include "engine/audio/AudioMixer.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The mixer of headless runs: it keeps track of what plays and plays nothing.
class SilentMixer final : public AudioMixer {
public:
    struct PlayingVoice {
        Voice voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
    };

    Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void Stop(Voice voice) override;

    // Voices started and not stopped yet, in start order.
    const std::vector<PlayingVoice>& Playing() const { return _playing; }
    // How often a clip of this name was started.
    int StartCount(std::string_view clipName) const;

private:
    std::vector<PlayingVoice> _playing;
    std::map<std::string, int, std::less<>> _startCounts;
    Voice _nextVoice = 1;
};

}  // namespace engine
