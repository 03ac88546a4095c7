/*
 * Manages at most one mixer voice for a component. Play starts it and notes the real time, from
 * which IsPlaying works out whether a clip that does not loop has run out; Step then releases the
 * voice. A nonzero _voice implies that a clip is set.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Must come before the replacement, because IsPlaying measures the running voice against
    // _clip.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught separately, as clamp would let it through.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_voice != 0) _mixer->SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Error("audio source of '{}' cannot play while inactive", GetObject().Name());
        return;
    }
    if (_clip == nullptr) {
        Log::Error("audio source of '{}' has no clip to play", GetObject().Name());
        return;
    }
    Stop();
    _voice = _mixer->Start(_clip, _volume, _loop);
    // Remembered per voice, since SetLoop may change _loop while this one plays.
    _voiceLoops = _loop;
    _startedAt = GetTime().RealTime();
}

void AudioSource::Stop() {
    if (_voice == 0) return;
    _mixer->Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (_voice == 0) return false;
    if (_voiceLoops) return true;
    return GetTime().RealTime() - _startedAt < _clip->Length() - Time::Tolerance;
}

void AudioSource::Inject(Container& container) {
    _mixer = &container.Resolve<AudioMixer>();
}

void AudioSource::Activated() {
    if (_playOnEnable) Play();
}

void AudioSource::Step() {
    if (_voice != 0 && !IsPlaying()) Stop();
}

void AudioSource::Deactivated() {
    Stop();
}

}  // namespace engine
