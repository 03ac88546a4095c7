/*
 * Records voices instead of sounding them. A voice stays listed until Stop is called, even past
 * its clip's end, because no time passes here; start counts are kept apart and outlive the voices.
 */
#include "engine/audio/SilentMixer.h"

namespace engine {

AudioMixer::Voice SilentMixer::Start(std::shared_ptr<const AudioClip> clip, float volume,
                                     bool loop) {
    const Voice voice = _nextVoice++;
    // Counted before the clip is moved into the list below, after which its name could no longer
    // be read through `clip`.
    ++_startCounts[clip ? clip->Name() : std::string()];
    _playing.push_back({voice, std::move(clip), volume, loop});
    return voice;
}

void SilentMixer::SetVolume(Voice voice, float volume) {
    for (PlayingVoice& playing : _playing) {
        if (playing.voice == voice) playing.volume = volume;
    }
}

void SilentMixer::Stop(Voice voice) {
    std::erase_if(_playing,
                  [voice](const PlayingVoice& playing) { return playing.voice == voice; });
}

int SilentMixer::StartCount(std::string_view clipName) const {
    const auto found = _startCounts.find(clipName);
    return found == _startCounts.end() ? 0 : found->second;
}

}  // namespace engine
