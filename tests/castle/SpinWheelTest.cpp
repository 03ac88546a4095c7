/*
 * Drives the spin wheel of a loaded castle scene through button taps and stepped frames, then
 * reads the outcome from the controller, the label text and the stored settings. The usual order
 * is to store settings, load the scene, open the spin screen, press a button and run frames.
 * Settings have to come first because the countdown is read while the wheel is set up.
 * StartSpine() serves as the spinning flag that the waiting helpers poll. The plain tests at the
 * end need no scene and check the sector table and the timer text directly.
 */
#include "MetaFixture.h"

#include "castle/authoring/CastleContentLoader.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"

#include <cmath>
#include <optional>

namespace castle {
namespace {

class SpinWheelTest : public testing::MetaFixture {
protected:
    // A countdown of this many seconds left from an earlier run.
    void StoreCountdown(float seconds) {
        // With this key present the scene skips its first-launch setup, which would store
        // SpineDone as 1 and make the spin free.
        Settings().SetString("FirstSpine", "Done");
        Settings().SetInt("SpineDone", 0);
        Settings().SetFloat("currentTime", seconds);
    }
    void Press(const std::string& button) {
        Pointer().Tap(*Named(button).GetComponent<engine::Button>());
    }
    // Plays the tap up to the frame its click lands in.
    void PressUntil(const std::string& button, const std::function<bool()>& landed) {
        Press(button);
        // Stopping on the frame where the condition turns true lets callers check values that last
        // a single frame. ASSERT_TRUE returns from the enclosing function, so these helpers have
        // to return void.
        ASSERT_TRUE(RunUntil(landed, 1.0));
    }
    void WaitForThePrize() {
        // StartSpine() falls back to false when the wheel stops. The limit is well above 5 seconds
        // because the first spin draws its own duration.
        ASSERT_TRUE(RunUntil([this] { return !Wheel().StartSpine(); }, 12.0));
    }
};

TEST_F(SpinWheelTest, FirstLaunch_StoresItsKeysAndTheFirstSpinIsFree) {
    LoadCastleScene();
    OpenSpin();
    EXPECT_EQ(Settings().GetString("FirstSpine"), "Done");
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 1);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE");
    // Nothing was stored, so the countdown that the spin starts is 0 seconds long: the label
    // shows it for the frame of the press and the spin is free again on the next.
    PressUntil("SpineButton", [this] { return Wheel().StartSpine(); });
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE IN 00:00");
    EXPECT_FLOAT_EQ(Settings().GetFloat("currentTime", -1.0f), 0.0f);
    RunFrames(1);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE");
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 1);
}

TEST_F(SpinWheelTest, Countdown_IsTheStoredTimeReadAtSetUpAndBlocksTheSpin) {
    StoreCountdown(125.0f);
    LoadCastleScene();
    OpenSpin();
    EXPECT_FLOAT_EQ(Wheel().TotalTime(), 125.0f);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE IN 02:05");
    // Ten whole seconds come off 125, which leaves 115, or 01:55. The timer text drops fractions,
    // so a continuous 114.5 would read 01:54. The extra half second keeps the check away from a
    // tick.
    RunSeconds(10.5);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE IN 01:55");
    EXPECT_FLOAT_EQ(Settings().GetFloat("currentTime"), 115.0f);
    Tap("SpineButton");
    EXPECT_FALSE(Wheel().StartSpine());
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 0);
    // 115 seconds are left, so 116 more carry the countdown past zero and free the spin.
    RunSeconds(116.0);
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 1);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE");
    EXPECT_TRUE(Wheel().SpineAutorizated());
}

TEST_F(SpinWheelTest, SpineFree_SpinsDuringTheCountdownAndLeavesItAlone) {
    StoreCountdown(90.0f);
    LoadCastleScene();
    OpenSpin();
    // Three whole ticks give 90 - 3 = 87, or 01:27, and the tap lands before the fourth.
    RunSeconds(3.5);
    PressUntil("SpineFreeButton", [this] { return Wheel().StartSpine(); });
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 0);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE IN 01:27");
    WaitForThePrize();
    // The prize starts another countdown on the same time left, which now runs twice as fast.
    const float left = Wheel().CurrentTime();
    RunSeconds(10.0);
    // Two countdowns each take about 10 from the shared time, so about 20 go in 10 seconds. The
    // tolerance of 1 covers where the ticks fall.
    EXPECT_NEAR(Wheel().CurrentTime(), left - 10.0f - 10.0f, 1.0f);
    EXPECT_EQ(Settings().GetInt("SpineDone", -1), 0);
}

TEST_F(SpinWheelTest, Spin_PaysTheSectorTheWheelStopsAt) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // Clearing the settings makes each seed a first launch with a free spin. The 50 stored
        // next shows that a prize is added to the balance and does not replace it.
        Settings().DeleteAll();
        Settings().SetInt("CASH", 50);
        engine::LogCapture log;
        LoadCastleScene();
        OpenSpin();
        PressUntil("SpineButton", [this] { return Wheel().StartSpine(); });
        WaitForThePrize();
        const float angle = Wheel().RotationMovements();
        const std::vector<SpineController::Sector>& sectors = Wheel().settings.sectors;
        const std::optional<size_t> sector = AngleRange::Find(sectors, angle);
        // An angle that no sector holds pays nothing, so the balance is then expected to stay at
        // 50.
        const int coins = sector ? sectors[*sector].coins : 0;
        EXPECT_EQ(Settings().GetInt("CASH"), 50 + coins) << angle;
        if (sector && !sectors[*sector].item.empty()) {
            EXPECT_TRUE(log.HasInfo(sectors[*sector].item)) << angle;
        }
        // The wheel stands where it stopped.
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(Wheel().RotationMovements(), angle);
    }
}

TEST_F(SpinWheelTest,
       SpeedRamp_ReachesFullSpeedInATenthOfASecondAndAFiveSecondSpinTurnsAbout1500Degrees) {
    LoadCastleScene();
    OpenSpin();
    // The first spin of a wheel draws its own duration; the second keeps the 5 seconds.
    PressUntil("SpineFreeButton", [this] { return Wheel().StartSpine(); });
    WaitForThePrize();
    const float before = std::fmod(Wheel().RotationMovements(), 360.0f);
    PressUntil("SpineFreeButton", [this] { return Wheel().StartSpine(); });
    // The frame of the press already turned once.
    EXPECT_NEAR(Wheel().TimeSpining(), 5.0f - FrameSeconds, 1e-4);
    // The speed grows by 5 * 10 * FrameSeconds a frame. At 60 frames a second that is about 0.83,
    // so the fifth frame reaches 4.17 and the sixth reaches 5.
    const float rampStep = 5.0f * static_cast<float>(FrameSeconds) * 10.0f;
    std::vector<float> speeds{Wheel().SpeedSpine()};
    float turned = std::fmod(Wheel().RotationMovements() - before + 360.0f, 360.0f);
    float last = std::fmod(Wheel().RotationMovements(), 360.0f);
    // A 5-second spin takes about 300 frames; the bound of 400 ends the loop if the wheel does not
    // stop.
    for (int frame = 1; Wheel().StartSpine() && frame < 400; ++frame) {
        RunFrames(1);
        speeds.push_back(Wheel().SpeedSpine());
        // Adding 360 before the remainder keeps a step across the full turn positive: from 358 to
        // 3 gives 5, not -355.
        turned += std::fmod(Wheel().RotationMovements() - last + 360.0f, 360.0f);
        last = std::fmod(Wheel().RotationMovements(), 360.0f);
    }
    EXPECT_NEAR(speeds[0], rampStep, 1e-4f);
    EXPECT_LT(speeds[4], 5.0f);
    EXPECT_NEAR(speeds[5], 5.0f, 1e-3f) << "full speed after 6 frames, 0.1 seconds";
    // 300 frames at 5 degrees make 1500. The ramp costs about 12.5 of them, which the tolerance of
    // 25 takes in.
    EXPECT_NEAR(turned, 1500.0f, 25.0f);
}

TEST_F(SpinWheelTest, SpineDuringASpin_RestartsTheRampAndTheFiveSeconds) {
    LoadCastleScene();
    OpenSpin();
    PressUntil("SpineFreeButton", [this] { return Wheel().StartSpine(); });
    RunSeconds(0.5);
    ASSERT_TRUE(Wheel().StartSpine());
    // The wheel has to be fast before the second press, or the condition below would hold before
    // the click landed.
    ASSERT_NEAR(Wheel().SpeedSpine(), 5.0f, 1.0f);
    // The first step of a new ramp is about 0.83 and the next about 1.67, so a speed below 1 picks
    // out the frame of the restart.
    PressUntil("SpineButton", [this] { return Wheel().SpeedSpine() < 1.0f; });
    EXPECT_NEAR(Wheel().TimeSpining(), 5.0f - FrameSeconds, 1e-4);
}

TEST_F(SpinWheelTest, BrokenStoredCountdown_ReadsZeroWithAnError) {
    StoreCountdown(-30.0f);
    // The capture starts before the scene loads because the stored time is read, and its error
    // logged, during set-up.
    engine::LogCapture log;
    LoadCastleScene();
    OpenSpin();
    EXPECT_TRUE(log.HasError("currentTime"));
    EXPECT_FLOAT_EQ(Wheel().TotalTime(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(TextOf("ButtonFreeIn"), "FREE");
}

TEST_F(SpinWheelTest, Lights_TurnFiftyDegreesASecondAboutTheirForwardAxis) {
    LoadCastleScene();
    OpenSpin();
    engine::Transform& lights = Named("Lights").GetTransform();
    const float start = lights.LocalEulerAngles().z;
    RunSeconds(1.0);
    // The wrapped difference also checks the direction: turning the other way would give 310.
    EXPECT_NEAR(std::fmod(lights.LocalEulerAngles().z - start + 360.0f, 360.0f), 50.0f, 0.01f);
}

TEST(WheelSectors, EachSectorHoldsItsLowerBoundAndAFullTurnPaysNothing) {
    const authoring::CastleContent content =
        authoring::LoadCastleContent(testing::CastleContentDirectory());
    const std::vector<SpineController::Sector>& sectors = content.meta.wheel.sectors;
    struct Row {
        float degrees;
        std::optional<size_t> sector;
        int coins;
    };
    // The rows sit on both sides of the bounds, which are multiples of 360 / 7. 51.42856 is still
    // in sector 0 while 51.42857 opens sector 1, and 360 itself belongs to no sector.
    const Row rows[] = {{0.0f, 0, 412},
                        {51.42856f, 0, 412},
                        {51.42857f, 1, 0},
                        {102.85713f, 1, 0},
                        {102.85714f, 2, 612},
                        {154.2857f, 3, 218},
                        {205.71428f, 4, 0},
                        {257.14285f, 5, 212},
                        {308.5714f, 6, 0},
                        {359.999f, 6, 0},
                        {360.0f, std::nullopt, 0},
                        {361.0f, std::nullopt, 0},
                        {-0.001f, std::nullopt, 0}};
    for (const Row& row : rows) {
        const std::optional<size_t> sector = AngleRange::Find(sectors, row.degrees);
        EXPECT_EQ(sector, row.sector) << row.degrees;
        if (sector) {
            EXPECT_EQ(sectors[*sector].coins, row.coins) << row.degrees;
        }
    }
    // This sector pays 0 coins because its prize is an item.
    EXPECT_EQ(sectors[1].item, "Chest");
}

TEST(WheelTimer, ShowsWholeMinutesAndSeconds) {
    // Fractions are cut off, not rounded (59.5 gives 00:59), and minutes run past 59 because there
    // is no hour field.
    const std::pair<float, const char*> rows[] = {{300.0f, "05:00"},
                                                  {0.0f, "00:00"},
                                                  {59.5f, "00:59"},
                                                  {125.0f, "02:05"},
                                                  {3600.0f, "60:00"}};
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ(SpineController::TimerTextOf(seconds), text) << seconds;
}

}  // namespace
}  // namespace castle
