#include "engine/platform/sdl/ControllerHaptics.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Test machines have no controller: the presets play to nobody, and only a preset outside the
// enumeration is an error.
TEST(ControllerHapticsTest, WithoutAController_PresetsPlayToNobody) {
    ControllerHaptics haptics;
    if (haptics.HasController()) GTEST_SKIP() << "a game controller is plugged in";
    LogCapture log;
    haptics.LightImpact();
    haptics.MediumImpact();
    EXPECT_FALSE(log.HasError());
    haptics.Play(static_cast<HapticPreset>(42));
    EXPECT_TRUE(log.HasError("unknown"));
}

}  // namespace
}  // namespace engine
