/*
 * Plays battles of the shipped scene against in-memory analytics and checks the level_start and
 * level_finish events they send. A test loads the scene, presses the start button, ends the battle
 * through damage or a state change, and then parses an event's parameters by its place in the sent
 * list. That list outlives a scene reload, so the places run on through a whole test.
 */
#include "BattleFixture.h"

#include "engine/input/ScriptedInput.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "train/SDK/AnalyticsEvents.h"
#include "train/Train/Train.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Scripts {
namespace {

using Game_States::GameState;

// The shipped scene, its start button pressed through the pointer.
class AnalyticsTest : public testing::BattleFixture {
protected:
    void Load(const Edit& edit = {}) {
        LoadBattle({}, edit);
        RunSeconds(1.0);
    }
    void PressStart() {
        engine::ScriptedInput input(App().GetInput());
        input.Tap(*ActiveScene().FindByName("StartButton")->GetComponent<engine::Button>());
        RunFrames(2);
    }
    void Fail() { Service<Train::Train>().GetDamage(1000000); }

    const std::vector<engine::AnalyticsEvent>& Sent() {
        // The cast to a reference throws std::bad_cast if the application holds another kind of
        // analytics.
        return dynamic_cast<engine::MemoryAnalytics&>(App().GetAnalytics()).Sent();
    }
    nlohmann::json Parameters(size_t index) { return nlohmann::json::parse(Sent().at(index).parameters); }
};

TEST_F(AnalyticsTest, FirstBattle_ReportsTheStartWithTheSixMembersInOrderAndSendsAtOnce) {
    Load();
    EXPECT_TRUE(Sent().empty());
    PressStart();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "level_start");
    // Compared as raw text, because a parsed nlohmann::json object sorts its keys and would hide a
    // wrong order.
    EXPECT_EQ(Sent()[0].parameters,
              R"({"level_number":"0","level_name":"level_1","level_count":"1","level_loop":"1",)"
              R"("level_random":"0","level_type":"normal"})");
    EXPECT_TRUE(App().GetAnalytics().Buffered().empty());
}

TEST_F(AnalyticsTest, LevelTwelveOfTen_IsTheThirdEntryInItsFifthLoop) {
    Settings().SetInt(Levels::LevelManager::SaveKey, 12);
    Load([](authoring::TrainContent& content) { ASSERT_EQ(content.levelManager.levels.size(), 10u); });
    PressStart();
    const nlohmann::json start = Parameters(0);
    EXPECT_EQ(start["level_number"], "12");
    // Level numbers start at 0, so 12 in a list of ten wraps to index 2, the third entry.
    EXPECT_EQ(start["level_name"], "level_3");
    EXPECT_EQ(start["level_loop"], "5");  // 12 / 3 + 1
}

TEST_F(AnalyticsTest, Failure_ReportsLoseWithTheBattlesWholeSecondsAndTruncatedProgress) {
    // Without turrets no zombie would lose health, and the progress checked below has to be above
    // zero.
    StoreTurrets();
    Load();
    PressStart();
    // With the two frames after the press this is about 6.63 seconds: cutting gives 6, rounding
    // would give 7.
    RunSeconds(6.6);
    Fail();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].name, "level_finish");
    const nlohmann::json finish = Parameters(1);
    const std::vector<std::string> keys{"level_number", "level_name", "level_count", "level_loop",
                                        "level_random", "level_type", "result", "time",
                                        "progress", "continue"};
    std::vector<std::string> order;
    // ordered_json keeps the order of the text, which the comparison with keys needs.
    const auto ordered = nlohmann::ordered_json::parse(Sent()[1].parameters);
    for (const auto& [key, value] : ordered.items()) {
        order.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(order, keys);
    EXPECT_EQ(finish["result"], "lose");
    EXPECT_EQ(finish["time"], "6");
    const float lost = Zombies().LostHp();
    ASSERT_GT(lost, 0.0f);
    const auto percent = lost / Zombies().WholeHpSum() * 100.0f;
    ASSERT_NE(percent, static_cast<float>(static_cast<int>(percent)));  // a fraction to cut
    EXPECT_EQ(finish["progress"], std::to_string(static_cast<int>(percent)));
    EXPECT_EQ(finish["continue"], "0");
    EXPECT_EQ(finish["level_name"], Parameters(0)["level_name"]);
}

TEST_F(AnalyticsTest, BattleTime_StandsStillAtTimeScaleZero) {
    Load();
    PressStart();
    // The five stopped seconds must not count: 1.5 seconds and a few frames are cut to 1, while
    // counting the stop would give 6.
    App().GetTime().SetTimeScale(0.0f);
    RunSeconds(5.0);
    App().GetTime().SetTimeScale(1.0f);
    RunSeconds(1.5);
    Fail();
    EXPECT_EQ(Parameters(1)["time"], "1");
}

TEST_F(AnalyticsTest, Victory_ReportsWinWithTheStartsLevelNumber) {
    Load();
    PressStart();
    States().ChangeState(GameState::Victory);
    const nlohmann::json finish = Parameters(1);
    EXPECT_EQ(finish["result"], "win");
    EXPECT_EQ(finish["level_number"], "0");  // the level manager has already counted the win
    EXPECT_EQ(Service<Levels::LevelManager>().LevelNumber(), 1);
}

TEST_F(AnalyticsTest, LevelCount_GrowsWithEveryStartAndSurvivesReloads) {
    Load();
    PressStart();
    Fail();
    App().Scenes().ReloadActive();
    RunSeconds(1.0);
    PressStart();
    // The first battle's start and finish take places 0 and 1, so the second start is at 2.
    EXPECT_EQ(Parameters(2)["level_count"], "2");
    EXPECT_EQ(Parameters(2)["level_number"], "0");
    EXPECT_EQ(Settings().GetInt(SDK::AnalyticsEvents::LevelCountKey), 2);
}

}  // namespace
}  // namespace Scripts
