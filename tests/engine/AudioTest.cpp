/*
 * Steps a scene at 60 frames per second to check how an AudioSource starts, restarts and ends,
 * reading the result from the source itself and from the voices the SilentMixer holds. The fixture
 * loads a scene with one speaker, and a test then plays it, runs frames and compares. The clip
 * tests need no scene: they generate sound directly and look at samples, lengths and exceptions.
 * Frame counts carry the meaning, since a beep of 0.1 seconds is still heard after five frames and
 * over after six.
 */
#include "SceneFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "engine/audio/SoundPresets.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine::testing {
namespace {

// Six frames at 60 per second.
constexpr float ClipSeconds = 0.1f;

std::shared_ptr<const AudioClip> Beep() {
    return std::make_shared<const AudioClip>(
        AudioClip::Tone("beep", Waveform::Sine, 440.0f, 440.0f, ClipSeconds));
}

// The largest distance from zero, so a negative swing counts as much as a positive one. A clip
// with no samples gives 0.
float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.Samples()) peak = std::max(peak, std::abs(sample));
    return peak;
}

class AudioSourceTest : public SceneFixture {
protected:
    // The returned source belongs to the scene just loaded, so a later load makes an earlier
    // reference unusable. Clip and loop flag are set while the scene is built, before a test can
    // call Play.
    AudioSource& LoadSource(bool loop = false) {
        Load([&](Scene& scene) {
            _source = &scene.CreateObject("Speaker").AddComponent<AudioSource>();
            _source->SetClip(Beep());
            _source->SetLoop(loop);
        });
        return *_source;
    }
    // The cast to a reference throws std::bad_cast if the app runs with another mixer, so a wrong
    // setup fails loudly instead of reading a null pointer.
    SilentMixer& Mixer() { return dynamic_cast<SilentMixer&>(App().Mixer()); }

private:
    AudioSource* _source = nullptr;
};

TEST_F(AudioSourceTest, Play_EndsAfterTheClipsLengthOfRealTimeWhateverTheTimeScale) {
    for (const float timeScale : {1.0f, 0.0f, 4.0f}) {
        SCOPED_TRACE(timeScale);
        AudioSource& source = LoadSource();
        // At scale 0 game time stands still and at 4 the six frames would count as 0.4 seconds.
        // The voice must still end on the sixth frame, which shows that it runs on unscaled time.
        Clock().SetTimeScale(timeScale);
        source.Play();
        RunFrames(5);
        EXPECT_TRUE(source.IsPlaying());
        ASSERT_EQ(Mixer().Playing().size(), 1u);
        EXPECT_EQ(Mixer().Playing()[0].clip->Name(), "beep");
        RunFrames(1);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(Mixer().Playing().empty());
        // Put back before the next round, so that its scene loads at normal speed.
        Clock().SetTimeScale(1.0f);
    }
}

TEST_F(AudioSourceTest, Looping_PlaysUntilStopped) {
    AudioSource& source = LoadSource(true);
    source.Play();
    // Sixty frames are one second, ten times the length of the beep, so a voice that ignored the
    // loop flag would be long gone.
    RunFrames(60);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Mixer().Playing().size(), 1u);
    EXPECT_TRUE(Mixer().Playing()[0].loop);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Mixer().Playing().empty());
}

TEST_F(AudioSourceTest, Play_WhilePlayingRestartsFromTheBeginning) {
    AudioSource& source = LoadSource();
    source.Play();
    RunFrames(3);
    source.Play();
    EXPECT_EQ(Mixer().Playing().size(), 1u);
    EXPECT_EQ(Mixer().StartCount("beep"), 2);
    // Eight frames have now passed since the first Play but only five since the second. Still
    // playing here means the restart reset the position, and the sixth frame then ends it.
    RunFrames(5);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingVoice_EndsWhenTheSourceGoesAway) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> takeAway;
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& source) { source.SetEnabled(false); }},
        {"deactivated", [](AudioSource& source) { source.GetObject().SetActive(false); }},
        {"destroyed", [](AudioSource& source) { source.GetScene().Destroy(source.GetObject()); }},
        {"clip replaced", [](AudioSource& source) { source.SetClip(SoundPresets::Click()); }},
        {"scene unloaded", [this](AudioSource&) { Load(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The clip loops, so the voice cannot run out by itself and an empty mixer must come from
        // what the case did.
        AudioSource& source = LoadSource(true);
        source.Play();
        test.takeAway(source);
        RunFrames(1);
        // Only the mixer is asked, because after the destroy and unload cases the source may no
        // longer exist.
        EXPECT_TRUE(Mixer().Playing().empty());
    }
}

TEST_F(AudioSourceTest, PlayOnEnable_PlaysAtLoadAndAtEveryEnableWithTheVolumeClamped) {
    AudioSource* source = nullptr;
    Load([&](Scene& scene) {
        source = &scene.CreateObject("Music").AddComponent<AudioSource>();
        source->SetClip(Beep());
        source->SetVolume(2.0f);
        source->SetPlayOnEnable(true);
    });
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(Mixer().Playing().size(), 1u);
    EXPECT_EQ(Mixer().Playing()[0].volume, 1.0f);
    source->SetVolume(0.25f);
    // A volume change reaches the voice that is already sounding; no new start is needed.
    EXPECT_EQ(Mixer().Playing()[0].volume, 0.25f);
    source->GetObject().SetActive(false);
    source->GetObject().SetActive(true);
    // One start came from the load and one from switching the object back on. Play is never called
    // here.
    EXPECT_EQ(Mixer().StartCount("beep"), 2);
}

TEST_F(AudioSourceTest, Play_WithoutClipOrWhileInactive_LogsAnErrorAndStaysSilent) {
    AudioSource& source = LoadSource();
    source.GetObject().SetActive(false);
    LogCapture log;
    source.Play();
    source.GetObject().SetActive(true);
    // The clip goes only after the object is active again, so the two refusals have separate
    // causes: first inactive with a clip, then active without one.
    source.SetClip(nullptr);
    source.Play();
    EXPECT_TRUE(log.HasError("cannot play while inactive"));
    EXPECT_TRUE(log.HasError("has no clip"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Mixer().StartCount("beep"), 0);
}

TEST(AudioClipTest, Presets_AreAudibleWithinFullScale) {
    for (const auto& clip :
         {SoundPresets::Shot(), SoundPresets::Hit(), SoundPresets::Coin(), SoundPresets::Click()}) {
        SCOPED_TRACE(clip->Name());
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LE(clip->Length(), 0.5f);
        EXPECT_GT(Peak(*clip), 0.1f);
        EXPECT_LE(Peak(*clip), 1.0f);
    }
}

TEST(AudioClipTest, Mixed_LastsAsLongAsBothAndClipsTheSum) {
    const AudioClip square = AudioClip::Tone("square", Waveform::Square, 100.0f, 100.0f, 0.1f);
    // The second copy starts at 0.05 seconds and lasts 0.1, hence 0.15 in total. At 100 Hz that
    // delay is five whole periods, so the copies overlap in step and add up instead of cancelling,
    // which drives the sum to the limit of 1. The first sample lies before the overlap and stays
    // as it was.
    const AudioClip mixed = square.Mixed("two", square, 0.05f);
    EXPECT_FLOAT_EQ(mixed.Length(), 0.15f);
    EXPECT_EQ(Peak(mixed), 1.0f);
    EXPECT_EQ(mixed.Samples()[0], square.Samples()[0]);
}

TEST(AudioClipTest, Noise_IsTheSameForTheSameSeed) {
    const Envelope flat;
    // The names differ while the seed is equal, so the name must have no influence on the samples.
    EXPECT_EQ(AudioClip::Noise("a", 0.01f, flat, 3).Samples(),
              AudioClip::Noise("b", 0.01f, flat, 3).Samples());
    EXPECT_NE(AudioClip::Noise("a", 0.01f, flat, 3).Samples(),
              AudioClip::Noise("c", 0.01f, flat, 4).Samples());
}

TEST(AudioClipTest, Generators_RefuseImpossibleLengthsAndFrequencies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float hertz;
        float seconds;
        const char* parameter;
    };
    // Each case spoils one argument and keeps the others valid, so the message has to name that
    // one. NaN needs its own case because comparisons such as "less than zero" are false for it.
    for (const Case& test : {Case{440.0f, -1.0f, "seconds"}, Case{440.0f, nan, "seconds"},
                             Case{440.0f, AudioClip::MaxSeconds + 1.0f, "seconds"},
                             Case{-5.0f, 0.1f, "fromHz"}, Case{infinity, 0.1f, "fromHz"}}) {
        SCOPED_TRACE(test.parameter);
        try {
            AudioClip::Tone("bad", Waveform::Sine, test.hertz, 440.0f, test.seconds);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            // The leading :: is needed, since a plain testing would mean engine::testing here.
            EXPECT_THAT(error.what(), ::testing::HasSubstr(test.parameter));
        }
    }
}

}  // namespace
}  // namespace engine::testing
