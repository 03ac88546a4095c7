/*
 * Plays voices through an SDL audio device whose callback pulls samples from a VoiceMixer. Open
 * starts audio, opens the device and hands both to the SdlMixer, or gives a silent mixer when a
 * step fails. The game's calls and the audio thread share the voices, so Start, SetVolume and Stop
 * hold the device's lock. Fill takes no lock itself, because SDL already holds it during the
 * callback.
 */
#include "engine/platform/sdl/SdlMixer.h"

#include "engine/audio/SilentMixer.h"
#include "engine/util/Log.h"

#include <SDL.h>

#include <span>
#include <string>

namespace engine {
namespace {

// Samples asked for per callback: a smaller buffer shortens the delay before a sound is heard but
// leaves less time to mix.
constexpr int BufferFrames = 512;

// Holds the device's lock, which keeps the audio thread out of the voices.
class DeviceLock final {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

std::unique_ptr<AudioMixer> Silent(const char* reason, const std::string& error) {
    Log::Info("no sound: {} ({}); the game runs silent", reason, error);
    return std::make_unique<SilentMixer>();
}

}  // namespace

std::unique_ptr<AudioMixer> SdlMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Silent("SDL audio does not start", SDL_GetError());
    }
    auto voices = std::make_unique<VoiceMixer>();
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlMixer::Fill;
    // A bare pointer to the heap object, which stays valid when the unique_ptr is moved into the
    // SdlMixer below.
    wanted.userdata = voices.get();
    // No changes allowed: SDL converts our format to the device's.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Copied before the subsystem quits, since SDL's error text lives in a buffer that later
        // calls may overwrite.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent("no audio device opens", error);
    }
    Log::Info("sound on the '{}' audio driver", SDL_GetCurrentAudioDriver());
    // SDL opens devices paused; from here the callback may run, even before the SdlMixer is built,
    // so Fill uses nothing but the voices.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioMixer>(new SdlMixer(device, std::move(voices)));
}

SdlMixer::SdlMixer(std::uint32_t device, std::unique_ptr<VoiceMixer> voices)
    : _device(device), _voices(std::move(voices)) {}

SdlMixer::~SdlMixer() {
    // Closing the device ends the callbacks, and only after this body are the voices destroyed, so
    // the audio thread never mixes from freed voices.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer::Voice SdlMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    const DeviceLock lock(_device);
    return _voices->Start(std::move(clip), volume, loop);
}

void SdlMixer::SetVolume(Voice voice, float volume) {
    const DeviceLock lock(_device);
    _voices->SetVolume(voice, volume);
}

void SdlMixer::Stop(Voice voice) {
    const DeviceLock lock(_device);
    _voices->Stop(voice);
}

// `length` is in bytes: 512 mono float samples arrive as 2048, and 2048 / 4 gives the span its
// 512.
void SdlMixer::Fill(void* voices, std::uint8_t* stream, int length) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<VoiceMixer*>(voices)->Mix(
        std::span<float>(samples, static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace engine
