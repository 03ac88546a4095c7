/*
 * Synthesises mono clips in memory. Tone and Noise turn a length into a sample count, then fill
 * each sample with a raw waveform or random value scaled by the envelope's gain at that time.
 * Mixed layers two finished clips into a new one, which is how compound sounds are made.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest sample: 0.08 seconds gives 3528. The range check comes first, so that a
// negative, NaN or huge length never reaches the conversion to size_t.
size_t SampleCount(float seconds, std::string_view parameter) {
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > AudioClip::MaxSeconds) {
        throw std::invalid_argument(fmt::format("{} must be 0..{} seconds, not {}", parameter,
                                                AudioClip::MaxSeconds, seconds));
    }
    return static_cast<size_t>(std::lround(seconds * AudioClip::SampleRate));
}

void CheckFrequency(float hertz, std::string_view parameter) {
    if (!std::isfinite(hertz) || hertz < 0.0f) {
        throw std::invalid_argument(fmt::format("{} must be >= 0 Hz, not {}", parameter, hertz));
    }
}

// Rise and fall are multiplied, and the fall stays at 1 until the attack is over. With attack
// 0.002, decay 0.04 and peak 0.6, the gain is 0.3 at 0.001 seconds and about 0.22 (0.6 / e) at
// 0.042. An attack of 0 starts at the peak, and the test avoids dividing by it.
float Gain(const Envelope& envelope, float t) {
    const float rise = envelope.attack > 0.0f ? std::min(1.0f, t / envelope.attack) : 1.0f;
    const float fall = envelope.decay > 0.0f
                           ? std::exp(-std::max(0.0f, t - envelope.attack) / envelope.decay)
                           : 1.0f;
    return envelope.peak * rise * fall;
}

// One period of the waveform, for a phase in 0..1.
float Shape(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Starts at 1, falls to -1 at phase 0.5 and climbs back to 1, so that periods join
            // without a jump.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Sine:
            break;
    }
    return std::sin(TwoPi * phase);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {}

AudioClip AudioClip::Tone(std::string name, Waveform waveform, float fromHz, float toHz,
                          float seconds, Envelope envelope) {
    CheckFrequency(fromHz, "fromHz");
    CheckFrequency(toHz, "toHz");
    std::vector<float> samples(SampleCount(seconds, "seconds"));
    // The phase is accumulated so that a glide stays continuous.
    double phase = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = seconds > 0.0f ? t / seconds : 0.0f;
        const float hertz = fromHz + (toHz - fromHz) * progress;
        samples[i] = Shape(waveform, static_cast<float>(phase)) * Gain(envelope, t);
        // Each sample advances the phase by the fraction of a period that passes in it: 441 Hz
        // adds 0.01. Dropping whole periods keeps the phase in the range Shape expects.
        phase = std::fmod(phase + static_cast<double>(hertz) / SampleRate, 1.0);
    }
    return AudioClip(std::move(name), std::move(samples));
}

AudioClip AudioClip::Noise(std::string name, float seconds, Envelope envelope, std::uint32_t seed) {
    std::vector<float> samples(SampleCount(seconds, "seconds"));
    // A generator of its own, seeded on each call, makes the result depend on the arguments alone.
    std::minstd_rand generator(seed);
    std::uniform_real_distribution<float> amplitude(-1.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude(generator) * Gain(envelope, static_cast<float>(i) / SampleRate);
    }
    return AudioClip(std::move(name), std::move(samples));
}

AudioClip AudioClip::Mixed(std::string name, const AudioClip& other, float offsetSeconds) const {
    const size_t offset = SampleCount(offsetSeconds, "offsetSeconds");
    std::vector<float> samples = _samples;
    // Long enough for whichever clip ends last, with silence in any gap: a 0.08 second clip mixed
    // with a 0.3 second one at 0.08 gives 0.38 seconds.
    samples.resize(std::max(samples.size(), offset + other._samples.size()), 0.0f);
    for (size_t i = 0; i < other._samples.size(); ++i) {
        // The sum can leave the range where the clips overlap, so it is clipped here.
        samples[offset + i] = std::clamp(samples[offset + i] + other._samples[i], -1.0f, 1.0f);
    }
    return AudioClip(std::move(name), std::move(samples));
}

}  // namespace engine
