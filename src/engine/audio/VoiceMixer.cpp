/*
 * Sums playing voices into the buffers a back end asks for. Each voice remembers its position in
 * its clip, so successive Mix calls carry on where the last one stopped.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

namespace engine {

AudioMixer::Voice VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, float volume,
                                    bool loop) {
    // Refusing an empty clip also protects AddInto, whose loop would never advance on a looping
    // clip without samples.
    if (clip == nullptr || clip->Samples().empty()) return 0;
    const AudioMixer::Voice voice = _nextVoice++;
    _voices.push_back({voice, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop});
    return voice;
}

void VoiceMixer::SetVolume(AudioMixer::Voice voice, float volume) {
    for (PlayingVoice& playing : _voices) {
        if (playing.voice == voice) playing.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void VoiceMixer::Stop(AudioMixer::Voice voice) {
    std::erase_if(_voices, [voice](const PlayingVoice& playing) { return playing.voice == voice; });
}

void VoiceMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::erase_if(_voices, [out](PlayingVoice& voice) { return !AddInto(voice, out); });
    // Clipped only after all voices are in, so that opposite signs can cancel: 0.8 + 0.7 - 0.9
    // gives 0.6.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

bool VoiceMixer::AddInto(PlayingVoice& voice, std::span<float> out) {
    const std::vector<float>& samples = voice.clip->Samples();
    size_t written = 0;
    while (written < out.size()) {
        // Copies up to the end of the buffer or the clip, whichever is nearer. A looping clip of
        // 100 samples at position 90 fills 256 as 10, 100, 100 and 46.
        const size_t count = std::min(out.size() - written, samples.size() - voice.position);
        for (size_t i = 0; i < count; ++i) {
            out[written + i] += samples[voice.position + i] * voice.volume;
        }
        written += count;
        voice.position += count;
        // Handled as soon as the end is reached, even if the buffer is full too, so a voice that
        // is kept has at least one sample left.
        if (voice.position == samples.size()) {
            if (!voice.loop) return false;
            voice.position = 0;
        }
    }
    return true;
}

}  // namespace engine
