/*
 * Builds the games' sounds from tones and noise. Each function holds its clip in a local static,
 * so it is synthesised on the first call and later calls hand out the same shared one.
 */
#include "engine/audio/SoundPresets.h"

namespace engine {
namespace {

// Below full scale, so that layered parts leave headroom.
constexpr float Peak = 0.6f;

std::shared_ptr<const AudioClip> Share(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace

std::shared_ptr<const AudioClip> SoundPresets::Shot() {
    // Noise and thump start together and last equally long. Each peaks at up to 0.6, so where both
    // near their peaks the sum may pass 1 and Mixed clips it.
    static const auto clip = Share(
        AudioClip::Noise("shot noise", 0.18f, {.attack = 0.002f, .decay = 0.04f, .peak = Peak})
            .Mixed("shot",
                   AudioClip::Tone("shot thump", Waveform::Sine, 180.0f, 60.0f, 0.18f,
                                   {.attack = 0.002f, .decay = 0.06f, .peak = Peak}),
                   0.0f));
    return clip;
}

std::shared_ptr<const AudioClip> SoundPresets::Hit() {
    // The noise lasts only the first 0.05 of the 0.15 seconds, giving the knock its onset. Its
    // seed differs from the default that the shot uses, so the two noises are not the same
    // sequence.
    static const auto clip =
        Share(AudioClip::Tone("hit knock", Waveform::Triangle, 140.0f, 70.0f, 0.15f,
                              {.attack = 0.002f, .decay = 0.05f, .peak = Peak})
                  .Mixed("hit",
                         AudioClip::Noise("hit noise", 0.05f,
                                          {.attack = 0.001f, .decay = 0.015f, .peak = Peak}, 7),
                         0.0f));
    return clip;
}

std::shared_ptr<const AudioClip> SoundPresets::Coin() {
    // The high note starts at 0.08 seconds, just as the low one ends, so they follow each other
    // without overlap. The low note has no decay and holds its peak until then.
    static const auto clip =
        Share(AudioClip::Tone("coin low", Waveform::Square, 988.0f, 988.0f, 0.08f,
                              {.attack = 0.002f, .peak = Peak})
                  .Mixed("coin",
                         AudioClip::Tone("coin high", Waveform::Square, 1319.0f, 1319.0f, 0.3f,
                                         {.attack = 0.002f, .decay = 0.1f, .peak = Peak}),
                         0.08f));
    return clip;
}

std::shared_ptr<const AudioClip> SoundPresets::Click() {
    // With a decay of 0.005 the tone has fallen to about 2% of its peak by the end of its 0.02
    // seconds, so the cut is hardly heard.
    static const auto clip =
        Share(AudioClip::Tone("click", Waveform::Sine, 2000.0f, 1500.0f, 0.02f,
                              {.attack = 0.001f, .decay = 0.005f, .peak = Peak}));
    return clip;
}

}  // namespace engine
