/*
 * Feeds short hand-made clips to VoiceMixer and reads back the samples it writes. The tests start
 * voices, mix a few samples at a time and check the sums, the looping and the volume. Each voice
 * keeps its position between calls, so the expected numbers depend on the order of the mixes.
 */
#include "engine/audio/VoiceMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples) {
    return std::make_shared<const AudioClip>("clip", std::move(samples));
}

std::vector<float> Mix(VoiceMixer& mixer, size_t count) {
    // Mix must overwrite this filler, with zeros where nothing plays.
    std::vector<float> out(count, 123.0f);  // whatever was in the device's buffer
    mixer.Mix(out);
    return out;
}

TEST(VoiceMixerTest, Voices_AreSummedAtTheirVolumesAndClipped) {
    VoiceMixer mixer;
    mixer.Start(Clip({0.5f, 0.5f, -0.5f}), 1.0f, false);
    mixer.Start(Clip({0.8f, -0.2f, -0.8f}), 0.5f, false);
    // The first sample is 0.5 + 0.8 * 0.5 = 0.9.
    EXPECT_THAT(Mix(mixer, 3), ElementsAre(FloatEq(0.9f), FloatEq(0.4f), FloatEq(-0.9f)));

    mixer.Start(Clip({0.9f, -0.9f}), 1.0f, false);
    mixer.Start(Clip({0.9f, -0.9f}), 1.0f, false);
    // The first two voices have ended; the new ones sum to 1.8, clipped to 1, and run out before
    // the third sample.
    EXPECT_THAT(Mix(mixer, 3), ElementsAre(FloatEq(1.0f), FloatEq(-1.0f), FloatEq(0.0f)));
}

TEST(VoiceMixerTest, EndOfClip_DropsAVoiceThatDoesNotLoopAndWrapsOneThatDoes) {
    VoiceMixer mixer;
    mixer.Start(Clip({0.1f, 0.2f, 0.3f}), 1.0f, false);
    const AudioMixer::Voice looping = mixer.Start(Clip({0.01f, 0.02f}), 1.0f, true);
    EXPECT_THAT(Mix(mixer, 2), ElementsAre(FloatEq(0.11f), FloatEq(0.22f)));
    EXPECT_THAT(Mix(mixer, 3), ElementsAre(FloatEq(0.31f), FloatEq(0.02f), FloatEq(0.01f)));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // The loop resumes mid-clip, since the last mix ended on 0.01.
    EXPECT_THAT(Mix(mixer, 3), ElementsAre(FloatEq(0.02f), FloatEq(0.01f), FloatEq(0.02f)));
    mixer.Stop(looping);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_THAT(Mix(mixer, 2), ElementsAre(0.0f, 0.0f));
}

TEST(VoiceMixerTest, Volume_IsClampedAndFollowedFromTheNextSamples) {
    VoiceMixer mixer;
    const AudioMixer::Voice voice = mixer.Start(Clip({0.5f, 0.5f, 0.5f, 0.5f}), 3.0f, false);
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(FloatEq(0.5f)));
    mixer.SetVolume(voice, 0.5f);
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(FloatEq(0.25f)));
    mixer.SetVolume(voice, -1.0f);
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(FloatEq(0.0f)));
    mixer.SetVolume(voice + 100, 1.0f);  // unknown voices are ignored
    mixer.Stop(voice + 100);
    // Volume zero mutes the voice but does not end it.
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(VoiceMixerTest, MissingOrEmptyClip_GetsNoVoice) {
    VoiceMixer mixer;
    EXPECT_EQ(mixer.Start(nullptr, 1.0f, true), 0u);
    EXPECT_EQ(mixer.Start(Clip({}), 1.0f, true), 0u);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_THAT(Mix(mixer, 2), ElementsAre(0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
