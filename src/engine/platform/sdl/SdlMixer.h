#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

#include <cstdint>
#include <memory>

namespace engine {

// Plays the game's sounds on the default SDL audio device, mixing on SDL's audio thread. A
// machine without a sound device gets a silent mixer instead, and the log says so once.
class SdlMixer final : public AudioMixer {
public:
    // This mixer on the default device, or a SilentMixer when no device opens.
    static std::unique_ptr<AudioMixer> Open();
    ~SdlMixer() override;

    Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void Stop(Voice voice) override;

private:
    SdlMixer(std::uint32_t device, std::unique_ptr<VoiceMixer> voices);
    // SDL's audio callback: fills `stream` with `length` bytes of mono float samples.
    static void Fill(void* voices, std::uint8_t* stream, int length);

    std::uint32_t _device;
    std::unique_ptr<VoiceMixer> _voices;  // guarded by the device's lock
};

}  // namespace engine
