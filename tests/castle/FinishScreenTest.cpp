/*
 * Checks the finish screen from the two health pools through to the saved coins and level. Scene
 * tests end the run with chosen pool values and then read the canvases, the labels and the
 * swinging arrow. A tap on a pay button reloads the scene, so its result is read from the
 * settings, which outlast the reload. The last test needs no scene and looks angles up in the
 * loaded zones directly.
 */
#include "MetaFixture.h"

#include "castle/authoring/CastleContentLoader.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

#include <optional>

namespace castle {
namespace {

class FinishScreenTest : public testing::MetaFixture {
protected:
    // Holds the arrow still once it is over a zone of this multiplier, so that the tap pays it.
    void HoldArrowAt(int factor) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_TRUE(RunUntil([&] { return Finish().CurrentFactor() == factor; }, 5.0));
        // Frames still run at a time scale of zero, so the tap is handled while the arrow stays
        // where it is.
        App().GetTime().SetTimeScale(0.0f);
    }
    // Taps the button and steps on until the reload has built the next scene.
    void TapAndReload(const std::string& button) {
        Tap(button);
        // The finish panel was showing before the tap, so finding it hidden is the sign that a new
        // scene was built.
        EXPECT_FALSE(Named("PanelVectory").ActiveSelf()) << "the scene was not reloaded";
        // The scale belongs to the application and not to the scene, so it has to be set back or
        // the next case would stand still.
        App().GetTime().SetTimeScale(1.0f);
    }
};

TEST_F(FinishScreenTest, Buttons_PayTheRunsCoinsAndAdvanceTheLevelOnlyAfterAWin) {
    struct Case {
        float enemies, players;
        const char* button;
        int factor;  // the zone the arrow is held over; 0 for no hold
        // Coins and levels are the amounts added to the saved values, not the values themselves. A
        // level of 1 also marks the row as a win.
        int cash;
        int level;
    };
    // A win is worth 300 and a loss 115 before the multiplier: held over 3 a win pays 900, and
    // held over 5 a loss pays 575. The plain button pays the amount once.
    const Case cases[] = {
        {0.0f, 50.0f, "NoThanksButton", 0, 300, 1},
        {0.0f, 50.0f, "WatchAdsButton", 2, 600, 1},
        {0.0f, 50.0f, "WatchAdsButton", 3, 900, 1},
        {0.0f, 50.0f, "WatchAdsButton", 4, 1200, 1},
        {0.0f, 50.0f, "WatchAdsButton", 5, 1500, 1},
        {40.0f, 0.0f, "NoThanksButton", 0, 115, 0},
        {40.0f, 0.0f, "WatchAdsButton", 5, 575, 0},
        {40.0f, -3.0f, "WatchAdsButton", 2, 230, 0},
        // Both pools empty: the loss test runs second and wins.
        {0.0f, 0.0f, "NoThanksButton", 0, 115, 0},
        {-5.0f, 0.0f, "WatchAdsButton", 3, 345, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.factor) + " pools " +
                     std::to_string(c.enemies) + "/" + std::to_string(c.players));
        // Set again for each row because the row before changed them. Starting above zero shows
        // that the pay is added: 1000 and 600 give 1600.
        Settings().SetInt("CASH", 1000);
        Settings().SetInt("LEVEL", 4);
        LoadCastleScene();
        FinishRun(c.enemies, c.players);
        const bool win = c.level > 0;
        EXPECT_EQ(Named("ShowCanvasWin").ActiveSelf(), win);
        EXPECT_EQ(Named("ShowCanvasOver").ActiveSelf(), !win);
        EXPECT_EQ(Finish().GameWin(), win);
        EXPECT_EQ(Finish().GameOver(), !win);
        if (c.factor > 0) HoldArrowAt(c.factor);
        TapAndReload(c.button);
        EXPECT_EQ(Settings().GetInt("CASH"), 1000 + c.cash);
        EXPECT_EQ(Settings().GetInt("LEVEL"), 4 + c.level);
    }
}

TEST_F(FinishScreenTest, BothPoolsAboveZero_PayNothingAndKeepTheLevel) {
    LoadCastleScene();
    FinishRun(20.0f, 20.0f);
    // Gives a canvas that opens late the time to show before both are expected to be hidden.
    RunSeconds(0.3);
    EXPECT_FALSE(Named("ShowCanvasWin").ActiveSelf());
    EXPECT_FALSE(Named("ShowCanvasOver").ActiveSelf());
    EXPECT_EQ(Finish().CurrentEarned(), 0);
    EXPECT_EQ(TextOf("LevelCoins"), "+0");
    TapAndReload("WatchAdsButton");
    // The fallback of -1 tells a stored 0 from a missing entry, so the payment must have been
    // written although it was nothing.
    EXPECT_EQ(Settings().GetInt("CASH", -1), 0);
    EXPECT_EQ(Settings().GetInt("LEVEL"), 0);
}

TEST_F(FinishScreenTest, Labels_ShowTheMultiplierOfTheFrameBefore) {
    LoadCastleScene();
    FinishRun(0.0f, 10.0f);
    // The first frame: the zone of 0 degrees is picked after the labels were written.
    EXPECT_EQ(TextOf("ValueXX"), "X 0");
    EXPECT_EQ(TextOf("EarendCoins"), "+0");
    EXPECT_EQ(TextOf("LevelCoins"), "+300");
    // The zone is already known in this frame while the labels still show 0. One frame later they
    // catch up: 300 times 5 is 1500.
    EXPECT_EQ(Finish().CurrentFactor(), 5);
    RunFrames(1);
    EXPECT_EQ(TextOf("ValueXX"), "X 5");
    EXPECT_EQ(TextOf("EarendCoins"), "+1500");
    EXPECT_EQ(Named("Value4").GetComponent<engine::Text>()->GetColor(),
              Finish().settings.ColorPrizer);
    EXPECT_EQ(Named("Value3").GetComponent<engine::Text>()->GetColor(), engine::Colors::White);
}

TEST_F(FinishScreenTest, ArrowRestingOnFortyDegrees_KeepsTheMultiplierOfTheFrameBefore) {
    LoadCastleScene();
    FinishRun(0.0f, 10.0f);
    // One frame has already run since the screen opened, so its length is taken off to get the
    // moment the swing began.
    const double shown = App().GetTime().GameTime() - FrameSeconds;
    // At the default 50 degrees a second the arrow reaches 40 after 0.8 seconds and turns.
    ASSERT_TRUE(RunUntil([this] { return Finish().CurrentRotation() == 40.0f; }, 1.0));
    EXPECT_NEAR(App().GetTime().GameTime() - shown, 0.8, 1.5 * FrameSeconds);
    // No zone holds 40 degrees, so the factor found just below it stays in force.
    EXPECT_EQ(Finish().CurrentFactor(), 2);
    EXPECT_EQ(Named("Value7").GetComponent<engine::Text>()->GetColor(),
              Finish().settings.ColorPrizer);
    RunFrames(1);
    EXPECT_LT(Finish().CurrentRotation(), 40.0f);
    EXPECT_EQ(Finish().CurrentFactor(), 2);
    // The swing then runs down to -40 and back.
    ASSERT_TRUE(RunUntil([this] { return Finish().CurrentRotation() == -40.0f; }, 1.7));
    // Unlike 40, the other end lies inside a zone, because a zone includes its lower bound.
    EXPECT_EQ(Finish().CurrentFactor(), 2);
    EXPECT_EQ(Named("Value1").GetComponent<engine::Text>()->GetColor(),
              Finish().settings.ColorPrizer);
}

TEST(FinishZones, EachZoneHoldsItsLowerBoundAndNotItsUpperOne) {
    const authoring::CastleContent content =
        authoring::LoadCastleContent(testing::CastleContentDirectory());
    const std::vector<ControllerFinish::Zone>& zones = content.meta.finish.zones;
    struct Row {
        float degrees;
        std::optional<int> factor;
    };
    // Rows lie on or close beside a bound. At -28.571428 the factor is 3, and just below, at
    // -28.5715, it is 2. The two sides are not mirror images: -5.714287 still gives 5, while
    // 5.714287 already gives 4.
    const Row rows[] = {{-40.0f, 2},          {-28.571428f, 3},      {-28.5715f, 2},
                        {-17.142857f, 4},     {-5.714287f, 5},       {0.0f, 5},
                        {5.714287f, 4},       {17.14286f, 3},        {28.571426f, 2},
                        {39.999f, 2},         {40.0f, std::nullopt}, {-40.001f, std::nullopt},
                        {75.0f, std::nullopt}};
    for (const Row& row : rows) {
        const std::optional<size_t> zone = AngleRange::Find(zones, row.degrees);
        // Stops here on a mismatch, so that row.factor is known to hold a value when it is read
        // below.
        ASSERT_EQ(zone.has_value(), row.factor.has_value()) << row.degrees;
        if (zone) {
            EXPECT_EQ(zones[*zone].factor, *row.factor) << row.degrees;
        }
    }
}

}  // namespace
}  // namespace castle
