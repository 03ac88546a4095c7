/*
 * Opens the mixer under an SDL audio driver chosen through the environment, once with one that
 * needs no hardware and once with one that does not exist. The first must give a real device
 * mixer, the second a SilentMixer, and the captured log shows what each run reported.
 */
#include "support/ScopedEnvironment.h"

#include "engine/audio/SilentMixer.h"
#include "engine/audio/SoundPresets.h"
#include "engine/platform/sdl/SdlMixer.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

int InfoLinesWith(const LogCapture& log, std::string_view fragment) {
    const auto lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Info && line.text.find(fragment) != std::string::npos;
    }));
}

TEST(SdlMixerTest, Device_PlaysVoicesUntilTheyAreStopped) {
    // SDL reads this variable when audio starts, so it must be set before Open.
    const support::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    const std::unique_ptr<AudioMixer> mixer = SdlMixer::Open();
    ASSERT_EQ(dynamic_cast<SilentMixer*>(mixer.get()), nullptr) << "the dummy driver did not open";
    const AudioMixer::Voice voice = mixer->Start(SoundPresets::Coin(), 0.5f, true);
    EXPECT_NE(voice, 0u);
    EXPECT_NE(mixer->Start(SoundPresets::Click(), 1.0f, false), voice);
    mixer->SetVolume(voice, 0.1f);
    mixer->Stop(voice);
    // Stopping a voice that has already stopped must do no harm and log no error.
    mixer->Stop(voice);
    EXPECT_FALSE(log.HasError());
}

TEST(SdlMixerTest, NoDevice_RunsSilentAndSaysSoOnce) {
    const support::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    const std::unique_ptr<AudioMixer> mixer = SdlMixer::Open();
    auto* silent = dynamic_cast<SilentMixer*>(mixer.get());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(InfoLinesWith(log, "runs silent"), 1);
    EXPECT_FALSE(log.HasError());
    mixer->Start(SoundPresets::Hit(), 1.0f, false);
    EXPECT_EQ(silent->StartCount(SoundPresets::Hit()->Name()), 1);
    // Still one line: starting a sound on the silent mixer must not repeat the notice.
    EXPECT_EQ(InfoLinesWith(log, "runs silent"), 1);
}

}  // namespace
}  // namespace engine
