#include "ShellRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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
    const ArcadeRun broken = RunArcade(
        "train --headless --seconds 5 --content '" + content.string() + "' " + DataArgument(),
        true);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("levels.json: /levels: expected a list"), std::string::npos)
        << broken.output;
    EXPECT_EQ(broken.output.find("levels_played"), std::string::npos);
}

struct CrashingContent {
    const char* name;
    const char* file;
    std::function<std::string(const std::string& shipped)> edit;
    std::string expected;  // after the file's name
};

std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Inputs that once ended the process with a signal, set up a half-built scene or went on with a
// broken track: each now ends the run at start-up with the file and the place, and exit code 1.
TEST_F(HeadlessRunTest, Train_ContentThatOnceCrashedEndsTheRunWithTheFileAndThePlace) {
    const auto replaced = [](std::string from, std::string to) {
        return [from, to](const std::string& shipped) {
            std::string text = shipped;
            return text.replace(text.find(from), from.size(), to);
        };
    };
    const CrashingContent cases[] = {
        {"nested 100,000 levels deep", "levels.json",
         [](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); },
         "levels.json: /" + Repeated("0/", 31) + "0: nested deeper than 32 levels"},
        {"50 MB of brackets", "levels.json",
         [](const std::string&) { return std::string(50 * 1024 * 1024, '['); },
         "levels.json: larger than the 1048576 bytes"},
        {"number beyond a double", "scene.json", replaced("\"health\": 100", "\"health\": 1e309"),
         "scene.json: /train/health: a number outside the range of a double"},
        {"train size of zero", "scene.json",
         replaced("\"size\": [\n      2.2", "\"size\": [\n      0"),
         "scene.json: /train/size/0: expected a number from 0.1 to 100"},
        {"trigger centre the pieces cannot ride", "scene.json",
         replaced("\"triggerCenter\": [\n          0,\n          1.5,\n          11\n        ]",
                  "\"triggerCenter\": [-1, -1, -1]"),
         "scene.json: /locations/Wasteland/straight/triggerCenter: expected a trigger"},
    };
    for (const CrashingContent& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::filesystem::path content = dataDirectory / "content";
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        std::filesystem::copy(std::filesystem::path(ARCADE_CONTENT_DIR) / "train",
                              content / "train");
        const std::filesystem::path file = content / "train" / bad.file;
        std::string shipped;
        std::getline(std::ifstream(file), shipped, '\0');
        std::ofstream(file, std::ios::trunc) << bad.edit(shipped);

        const ArcadeRun run = RunArcade(
            "train --headless --frames 60 --content '" + content.string() + "' " + DataArgument(),
            true);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(bad.expected), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("nothing bound"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("levels_played"), std::string::npos);
        EXPECT_LT(run.output.size(), 1000u) << "a short message, never the content";
    }
}

}  // namespace
