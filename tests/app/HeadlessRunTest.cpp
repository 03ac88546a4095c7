#include "ArcadeRunFixture.h"
#include "support/ProcessRun.h"

#include "engine/prefs/SettingsStore.h"
#include "train/Money_Logic/MoneyWallet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ArcadeRun = support::ProcessRun;

// Runs the arcade binary with the given arguments (already safe to pass to the shell); the
// output is standard output, with standard error too when asked.
ArcadeRun RunArcade(const std::string& arguments, bool withErrors = false) {
    const std::string command =
        std::string(ARCADE_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    return support::RunShell(command);
}

using HeadlessRunTest = app::testing::ArcadeRunFixture;

TEST_F(HeadlessRunTest, Demo_PlaysItsRoundsPrintsTheSummaryAndKeepsMoneyAcrossRuns) {
    for (int run = 1; run <= 2; ++run) {
        const ArcadeRun result = RunArcade("--headless --seed 3 " + DataArgument());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto summary = nlohmann::json::parse(result.output);
        EXPECT_EQ(summary["levels_played"], 3);
        EXPECT_EQ(summary["won"], 3);
        EXPECT_EQ(summary["lost"], 0);
        EXPECT_EQ(summary["money"], 30 * run);
        EXPECT_GT(summary["frames"].get<int>(), 100);
        EXPECT_NEAR(summary["simulated_seconds"].get<double>(), summary["frames"].get<int>() / 60.0,
                    1e-6);
    }
}

TEST_F(HeadlessRunTest, Limits_StopTheRunEarly) {
    const ArcadeRun result = RunArcade("--headless --frames 10 --dt 0.05 " + DataArgument());
    ASSERT_EQ(result.exitCode, 0);
    const auto summary = nlohmann::json::parse(result.output);
    EXPECT_EQ(summary["frames"], 10);
    EXPECT_NEAR(summary["simulated_seconds"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(summary["won"], 0);
}

TEST_F(HeadlessRunTest, Train_SummaryMoneyOfAHugeSavedBalanceStaysInItsRange) {
    struct Case {
        float saved;
        long long reported;
    };
    const Case cases[] = {{3e38f, 9200000000000000000LL},
                          {-1e30f, -9200000000000000000LL},
                          {1234.0f, 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ASSERT_TRUE(engine::SettingsStore::Open(dataDirectory / "settings.db")
                        ->SetFloat(Scripts::Money_Logic::MoneyWallet::SaveKey, c.saved));
        const ArcadeRun played = RunArcade("train --headless --frames 2 " + DataArgument());
        ASSERT_EQ(played.exitCode, 0) << played.output;
        EXPECT_EQ(nlohmann::json::parse(played.output)["money"].get<long long>(), c.reported);
    }
}

TEST_F(HeadlessRunTest, BadCommandLine_FailsWithoutASummary) {
    for (const char* arguments : {"--frames 0", "--log-level loud", "nosuchgame", "--dt -1"}) {
        SCOPED_TRACE(arguments);
        const ArcadeRun result = RunArcade(std::string(arguments) + " " + DataArgument());
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.output.find("levels_played"), std::string::npos);
    }
}

TEST_F(HeadlessRunTest, Train_PlaysHeadlessAndABrokenContentFileStopsItWithTheReason) {
    const ArcadeRun played = RunArcade("train --headless --seconds 5 " + DataArgument());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto summary = nlohmann::json::parse(played.output);
    EXPECT_EQ(summary["frames"], 300);
    EXPECT_EQ(summary["money"], 150) << "a new player's balance from the content";

    const std::filesystem::path content = dataDirectory / "content";
    std::filesystem::create_directories(content / "train");
    std::filesystem::copy(std::filesystem::path(ARCADE_CONTENT_DIR) / "train", content / "train");
    std::ofstream(content / "train" / "levels.json") << "{ \"levels\": 3 }";
    const ArcadeRun broken =
        RunArcade("train --headless --seconds 5 --content '" + content.string() + "' " + DataArgument(), true);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("levels.json: /levels: expected a list"), std::string::npos) << broken.output;
    EXPECT_EQ(broken.output.find("levels_played"), std::string::npos);
}

}  // namespace
