#include "ShellRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ArcadeRun = app::testing::ProcessRun;

// Runs the arcade binary with the given arguments (already safe to pass to the shell); the
// output is standard output, with standard error too when asked.
ArcadeRun RunArcade(const std::string& arguments, bool withErrors = false) {
    const std::string command =
        std::string(ARCADE_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    return app::testing::RunShell(command);
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/arcade-app-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDirectory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDirectory); }

    std::string DataArgument() const { return "--data-dir '" + dataDirectory.string() + "'"; }

    std::filesystem::path dataDirectory;
};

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

// Splits the output into its lines: one per castle run, then the summary.
std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(HeadlessRunTest, CastleAutoplay_PlaysTheSameRunsTwiceAndWinsTheFirstLevel) {
    std::vector<std::string> outputs;
    for (int run = 0; run < 2; ++run) {
        SetUp();
        const ArcadeRun result =
            RunArcade("castle --headless --autoplay --levels 3 --seed 1 " + DataArgument());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        outputs.push_back(result.output);
        TearDown();
    }
    // Wall-clock figures differ between runs; everything else must not.
    const auto played = [](const std::string& output) {
        std::vector<nlohmann::json> lines = JsonLines(output);
        lines.back().erase("wall_seconds");
        lines.back().erase("first_frame_seconds");
        return lines;
    };
    const std::vector<nlohmann::json> lines = played(outputs[0]);
    EXPECT_EQ(lines, played(outputs[1]));
    ASSERT_EQ(lines.size(), 4u) << outputs[0];
    EXPECT_EQ(lines[0]["run"], 1);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "won");
    EXPECT_EQ(lines.back()["levels_played"], 3);
    EXPECT_EQ(lines.back()["won"].get<int>() + lines.back()["lost"].get<int>(), 3);
}

}  // namespace
