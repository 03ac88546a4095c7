#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle };

// How loud a synthesised sound is over its length: a linear rise to `peak` over `attack`
// seconds, then an exponential fall with `decay` seconds as its time constant (0 holds the peak).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float peak = 1.0f;
};

// A sound held in memory as mono samples in -1..1 at SampleRate. The games have no sound files:
// every clip is synthesised from the generators below, and sources share clips.
class AudioClip final {
public:
    static constexpr int SampleRate = 44100;
    static constexpr float MaxSeconds = 60.0f;

    AudioClip(std::string name, std::vector<float> samples);

    // A tone whose frequency glides linearly from `fromHz` to `toHz` over `seconds`. Throws
    // std::invalid_argument, naming the parameter, for a length outside 0..MaxSeconds or a
    // frequency that is negative or not finite.
    static AudioClip Tone(std::string name, Waveform waveform, float fromHz, float toHz,
                          float seconds, Envelope envelope = {});
    // White noise, the same for the same seed (the game's random generator stays untouched).
    static AudioClip Noise(std::string name, float seconds, Envelope envelope,
                           std::uint32_t seed = 1);

    // This clip with `other` added from `offsetSeconds` on, clipped to -1..1; as long as both.
    AudioClip Mixed(std::string name, const AudioClip& other, float offsetSeconds) const;

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    // Seconds.
    float Length() const { return static_cast<float>(_samples.size()) / SampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace engine
