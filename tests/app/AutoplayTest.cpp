#include "ArcadeRunFixture.h"
#include "support/ProcessRun.h"

#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct AutoplayRun {
    int exitCode = -1;
    std::vector<std::string> levelLines;
    std::vector<nlohmann::json> levels;
    nlohmann::json summary;
};

// Plays the train game headless with a bot into `data`; a run that hangs is ended.
AutoplayRun Autoplay(const std::string& arguments, const fs::path& data) {
    const support::ProcessRun run = support::RunShell(
        "timeout 600 " + std::string(ARCADE_BINARY) + " train --headless --log-level error " +
        arguments + " --data-dir '" + data.string() + "' 2>/dev/null");
    AutoplayRun result;
    result.exitCode = run.exitCode;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded()) continue;
        if (json.contains("level")) {
            result.levelLines.push_back(line);
            result.levels.push_back(json);
        } else {
            result.summary = json;
        }
    }
    return result;
}

int SavedLevel(const fs::path& data) {
    return engine::SettingsStore::Open(data / "settings.db")->GetInt("Level", -1);
}

class AutoplayTest : public app::testing::ArcadeRunFixture {
protected:
    // A data directory of its own for each run that must not share one.
    fs::path Data(const std::string& name) {
        const fs::path path = dataDirectory / name;
        fs::create_directories(path);
        return path;
    }
};

TEST_F(AutoplayTest, TenLevels_TheSameSeedPlaysTheSameLevelsAndSavesTheLevelsWon) {
    const std::string arguments = "--autoplay --levels 10 --seed 1";
    const AutoplayRun first = Autoplay(arguments, Data("one"));
    const AutoplayRun second = Autoplay(arguments, Data("two"));
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.levels.size(), 10u);
    EXPECT_EQ(first.levelLines, second.levelLines);
    EXPECT_EQ(first.levels[0]["level"], 1);
    EXPECT_TRUE(first.levels[0]["won"]);
    int won = 0;
    for (const auto& level : first.levels) won += level["won"].get<bool>() ? 1 : 0;
    EXPECT_EQ(SavedLevel(dataDirectory / "one"), won);
    EXPECT_EQ(first.summary["won"], won);
    EXPECT_EQ(first.summary["levels_played"], 10);
    for (size_t i = 1; i < first.levels.size(); ++i) {
        EXPECT_EQ(first.levels[i]["money_before"], first.levels[i - 1]["money_after"]) << i;
    }
}

// The authored balance: a player who buys and taps gets through each of the first ten levels
// within three tries; one who only presses start cannot win from the second level on.
TEST_F(AutoplayTest, Balance_TheBuyerWinsEachLevelWithinThreeTriesAndTheIdlePlayerLoses) {
    const AutoplayRun buyer = Autoplay("--autoplay=buyer --levels 12 --seed 2", Data("buyer"));
    ASSERT_EQ(buyer.exitCode, 0);
    int level = 1;
    int tries = 0;
    for (const auto& played : buyer.levels) {
        if (level > 10) break;
        ASSERT_EQ(played["level"], level);
        ++tries;
        ASSERT_LE(tries, 3) << "level " << level;
        if (played["won"].get<bool>()) {
            ++level;
            tries = 0;
        }
    }
    EXPECT_GT(level, 10) << "the buyer did not reach level 11 in 12 tries";

    for (int won = 1; won < 10; ++won) {
        const fs::path data = Data("idle" + std::to_string(won));
        const auto settings = engine::SettingsStore::Open(data / "settings.db");
        settings->SetInt("Level", won);
        settings->SetInt("TutorialProgressKey", 9);  // a returning player, past the tutorial
        const AutoplayRun idle = Autoplay("--autoplay=idle --levels 1 --seed 3", data);
        ASSERT_EQ(idle.levels.size(), 1u);
        EXPECT_EQ(idle.levels[0]["level"], won + 1);
        EXPECT_FALSE(idle.levels[0]["won"]) << "level " << won + 1;
    }
}

TEST_F(AutoplayTest, Report_DrawsABarPerLevelForMoneyAndBattleTime) {
    const fs::path data = Data("report");
    // Past the tutorial, which would walk even the idle bot to two wins.
    engine::SettingsStore::Open(data / "settings.db")->SetInt("TutorialProgressKey", 9);
    const AutoplayRun run =
        Autoplay("--autoplay=idle --levels 2 --report '" + (data / "chart.svg").string() + "'",
                 data);
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream file(data / "chart.svg");
    const std::string svg((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    size_t bars = 0;
    for (size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1))
        ++bars;
    EXPECT_EQ(bars, 4u);
    EXPECT_NE(svg.find("#c8352a"), std::string::npos) << "lost levels are red";
}

TEST_F(AutoplayTest, CommandLine_LevelsAndReportNeedTheBotAndAnUnknownPolicyIsRefused) {
    for (const char* arguments : {"--levels 3", "--report x.svg", "--autoplay=lazy"}) {
        const AutoplayRun run = Autoplay(arguments, Data("usage"));
        EXPECT_EQ(run.exitCode, 2) << arguments;
    }
}

// A new player's bot follows the tutorial's pointers through the first three levels, and the
// analytics log holds one start and one finish for every level it played, in that order.
TEST_F(AutoplayTest, NewPlayer_CompletesTheTutorialAndEveryLevelIsReportedOnce) {
    const fs::path data = Data("tutorial");
    const AutoplayRun run = Autoplay("--autoplay --levels 3 --seed 1", data);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.summary["won"], 3) << "the tutorial needs three won levels";
    EXPECT_EQ(engine::SettingsStore::Open(data / "settings.db")->GetInt("TutorialProgressKey", -1), 9);

    std::ifstream log(data / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(log, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2 * run.levels.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& event = events[i];
        EXPECT_EQ(event["event"], i % 2 == 0 ? "level_start" : "level_finish") << i;
        EXPECT_EQ(event["parameters"]["level_count"], std::to_string(i / 2 + 1)) << i;
        EXPECT_EQ(event["parameters"]["level_name"], "level_" + std::to_string(i / 2 + 1)) << i;
    }
    EXPECT_EQ(events[1]["parameters"]["result"], "win");
}

// The tutorial lets the player use only the control of its step, so every purchase it asks for
// must be affordable on the plain rewards alone: otherwise "Buy even more turrets!" in the third
// level waits for money that never comes. The idle bot takes the plain reward every time.
TEST_F(AutoplayTest, NewPlayerOnPlainRewards_CanAffordEveryPurchaseTheTutorialAsksFor) {
    const fs::path data = Data("plain");
    const AutoplayRun run = Autoplay("--autoplay=idle --levels 3 --seconds 600 --seed 1", data);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.levels.size(), 3u);
    EXPECT_EQ(engine::SettingsStore::Open(data / "settings.db")->GetInt("TutorialProgressKey", -1), 9);
}

}  // namespace
