/*
 * Runs the arcade binary as a separate process and judges it by its exit code and its output.
 * RunArcade builds the shell command; successful games are then checked through the JSON they
 * print, failing ones through the text of their message. Exit code 0 is expected of a finished
 * run, 2 of an unusable command line and 1 of broken content. Runs given DataArgument() within one
 * test share a data directory, so what one saves is there for the next.
 */
#include "ArcadeRunFixture.h"
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include "engine/prefs/SettingsStore.h"
#include "train/Money_Logic/MoneyWallet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ArcadeRun = support::ProcessRun;

// Runs the arcade binary with the given arguments (already safe to pass to the shell); the
// output is standard output, with standard error too when asked. A run that hangs is ended
// (exit 124) so that it fails its test instead of stalling it.
ArcadeRun RunArcade(const std::string& arguments, bool withErrors = false) {
    // Standard error is dropped by default because callers parse the whole output as JSON, and a
    // single log line in it would break the parse.
    const std::string command = "timeout 120 " + std::string(ARCADE_BINARY) + " " + arguments +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    return support::RunShell(command);
}

using HeadlessRunTest = app::testing::ArcadeRunFixture;

TEST_F(HeadlessRunTest, Demo_PlaysItsRoundsPrintsTheSummaryAndKeepsMoneyAcrossRuns) {
    // Both runs use the same data directory, so the second starts with the money the first saved:
    // 30 after one run, 60 after two.
    for (int run = 1; run <= 2; ++run) {
        const ArcadeRun result = RunArcade("--headless --seed 3 " + DataArgument());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto summary = nlohmann::json::parse(result.output);
        EXPECT_EQ(summary["levels_played"], 3);
        EXPECT_EQ(summary["won"], 3);
        EXPECT_EQ(summary["lost"], 0);
        EXPECT_EQ(summary["money"], 30 * run);
        EXPECT_GT(summary["frames"].get<int>(), 100);
        // Without --dt a frame lasts 1/60 second, so 300 frames would be 5 seconds. The tolerance
        // covers the rounding of many added steps.
        EXPECT_NEAR(summary["simulated_seconds"].get<double>(), summary["frames"].get<int>() / 60.0,
                    1e-6);
    }
}

TEST_F(HeadlessRunTest, Limits_StopTheRunEarly) {
    // Ten frames of 0.05 seconds make the 0.5 seconds expected below, too short a time to win a
    // round.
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
    // The first two balances fit a float but lie far outside a 64-bit integer, whose limit is
    // about 9.22e18, so the summary must hold them at 9.2e18 with their sign. The third is in
    // range and must come through unchanged.
    const Case cases[] = {{3e38f, 9200000000000000000LL},
                          {-1e30f, -9200000000000000000LL},
                          {1234.0f, 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Each row overwrites the balance of the one before. The store is a temporary of this
        // statement, so the test keeps no handle to it while the game runs.
        ASSERT_TRUE(engine::SettingsStore::Open(dataDirectory / "settings.db")
                        ->SetFloat(Scripts::Money_Logic::MoneyWallet::SaveKey, c.saved));
        const ArcadeRun played = RunArcade("train --headless --frames 2 " + DataArgument());
        ASSERT_EQ(played.exitCode, 0) << played.output;
        EXPECT_EQ(nlohmann::json::parse(played.output)["money"].get<long long>(), c.reported);
    }
}

// Each row stands for a class of command line that once hung or ran on with a value it could
// not use: every one must end at once with a usage error (exit 2) that names the fault.
TEST_F(HeadlessRunTest, BadCommandLine_EndsWithAUsageErrorAndNoSummary) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Some rows sit just past a limit: 18446744073709551616 is one more than the largest 64-bit
    // seed. Others are valid alone but not together: 1000000 seconds in steps of 0.0001 would take
    // 10000000000 frames, a hundred times the limit. The nan rows matter because every ordered
    // comparison with nan is false, so a check that only looks for values too small or too large
    // lets it through.
    const Case cases[] = {
        {"--headless nosuchgame", "game"},
        {"--headless --log-level loud", "--log-level"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames 1e12", "--frames"},
        {"--headless --dt -1", "--dt: expected a number from 0.0001 to 1"},
        {"--headless --dt nan --seconds 1", "--dt: expected a number"},
        {"--headless --dt inf", "--dt: expected a number"},
        {"--headless --seconds nan", "--seconds: expected a number"},
        {"--headless --seconds -inf", "--seconds: expected a number"},
        {"--headless --seconds 1e308", "--seconds: expected a number from 0.0001 to 1000000"},
        {"--headless --seconds 1000000 --dt 0.0001", "more than 100000000 frames"},
        {"--headless --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--headless --seed 18446744073709551616", "--seed: expected a whole number"},
        {"--headless --seed 1e30", "--seed: expected a whole number"},
        {"--headless --seed ''", "--seed: expected a whole number"},
        {"--headless --culture xx", "unknown culture 'xx'"},
        {"--headless --data-dir ''", "--data-dir: expected a directory"},
        {"--headless --data-dir /dev/null", "'/dev/null' is not a directory"},
        {"--headless --content /proc", "'/proc' holds no game content"},
        {"--headless --content ''", "holds no game content"},
        {"--headless --font ''", "--font: no file"},
        {"--headless --at-frame 0", "--at-frame"},
        {"--headless --press-at 1,1000000", "--press-at"},
        {"--screenshot /proc/arcade-shot.png", "'/proc/arcade-shot.png' cannot be written"},
        {"--screenshot /no/such/dir/shot.png", "cannot be written"},
        {"--screenshot /tmp", "'/tmp' is a directory"},
        {"--screenshot ''", "--screenshot: expected a file name"},
        {"--headless --screenshot shot.png", "a headless run draws nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string arguments = c.arguments;
        // Rows that test --data-dir must be the only ones to set it; the rest get the fixture's
        // directory so that they stay away from a player's own data.
        const std::string data =
            arguments.find("--data-dir") == std::string::npos ? " " + DataArgument() : "";
        // The message is searched for in both streams, so standard error has to be included.
        const ArcadeRun result = RunArcade(arguments + data, true);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        // The summary's key must be absent, which shows that the run ended without playing to a
        // summary.
        EXPECT_EQ(result.output.find("levels_played"), std::string::npos);
    }
    // The headless screenshot row names a relative file, so a picture drawn in spite of the error
    // would land in the working directory.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST_F(HeadlessRunTest, Version_NamesTheVersionAndTheCommit) {
    const ArcadeRun result = RunArcade("--version");
    EXPECT_EQ(result.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(result.output.rfind("arcade ", 0), 0u) << result.output;
    EXPECT_NE(result.output.find("(commit "), std::string::npos) << result.output;
}

TEST_F(HeadlessRunTest, Train_PlaysHeadlessAndABrokenContentFileStopsItWithTheReason) {
    const ArcadeRun played = RunArcade("train --headless --seconds 5 " + DataArgument());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto summary = nlohmann::json::parse(played.output);
    // Five seconds at the default 60 frames per second.
    EXPECT_EQ(summary["frames"], 300);
    EXPECT_EQ(summary["money"], 200) << "a new player's balance from the content";

    const std::filesystem::path content = dataDirectory / "content";
    std::filesystem::create_directories(content / "train");
    // Working on a copy leaves the shipped content alone. Without the recursive option, copy takes
    // the files directly in the folder and not its subfolders, so content moved into a subfolder
    // would be absent here.
    std::filesystem::copy(std::filesystem::path(ARCADE_CONTENT_DIR) / "train", content / "train");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the game reads it. It is valid JSON of the wrong shape, a number in place of a list, so the
    // error must come from checking the content and not from parsing.
    std::ofstream(content / "train" / "levels.json") << "{ \"levels\": 3 }";
    const ArcadeRun broken = RunArcade(
        "train --headless --seconds 5 --content '" + content.string() + "' " + DataArgument(),
        true);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("levels.json: /levels: expected a list"), std::string::npos)
        << broken.output;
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
        // Each run from a fresh store, as the saved level decides what is played.
        const support::TempDir data;
        const ArcadeRun result = RunArcade("castle --headless --autoplay --levels 3 --seed 1 "
                                           "--data-dir '" + data.Path().string() + "'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        outputs.push_back(result.output);
    }
    // Wall-clock figures differ between runs; everything else must not.
    const auto played = [](const std::string& output) {
        // The summary is the last line, so the timings are removed from that one alone. Comparing
        // parsed values also keeps spacing and key order out of the comparison.
        std::vector<nlohmann::json> lines = JsonLines(output);
        lines.back().erase("wall_seconds");
        lines.back().erase("first_frame_seconds");
        return lines;
    };
    const std::vector<nlohmann::json> lines = played(outputs[0]);
    EXPECT_EQ(lines, played(outputs[1]));
    // Three played levels and the summary make four lines. The assertion also guards the indexing
    // below.
    ASSERT_EQ(lines.size(), 4u) << outputs[0];
    EXPECT_EQ(lines[0]["run"], 1);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "won");
    EXPECT_EQ(lines.back()["levels_played"], 3);
    // Only the first level has to be won; the others may go either way as long as each is counted
    // once.
    EXPECT_EQ(lines.back()["won"].get<int>() + lines.back()["lost"].get<int>(), 3);
}

struct CrashingContent {
    const char* name;
    const char* file;
    // Receives the file's shipped text and returns what is written in its place; it may ignore the
    // argument and supply a whole new text.
    std::function<std::string(const std::string& shipped)> edit;
    std::string expected;  // after the file's name
};

// Builds long expected paths: "0/" repeated 31 times, with a final "0", names 32 nested list
// positions. A count of zero gives an empty string.
std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Inputs that once ended the process with a signal, set up a half-built scene or went on with a
// broken track: each now ends the run at start-up with the file and the place, and exit code 1.
TEST_F(HeadlessRunTest, Train_ContentThatOnceCrashedEndsTheRunWithTheFileAndThePlace) {
    // Builds an edit that changes the first occurrence of a text. Both strings are captured by
    // value because the returned function outlives the parameters. If the text is not found,
    // replace gets npos and throws std::out_of_range, so a change in the layout of the shipped
    // file fails the test instead of running it on unbroken content. Line breaks and indentation
    // in the search text must therefore match exactly.
    const auto replaced = [](std::string from, std::string to) {
        return [from, to](const std::string& shipped) {
            std::string text = shipped;
            return text.replace(text.find(from), from.size(), to);
        };
    };
    // The nested text is 200,000 bytes, below the limit of 1,048,576, so it gets past the size
    // check and reaches the depth check. The second text, at 52,428,800 bytes, must be turned away
    // for its size. 1e309 is valid JSON but exceeds the largest double, about 1.8e308.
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
        // Each case starts from a fresh copy; otherwise the file broken by an earlier case could
        // be reported in place of this one.
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        std::filesystem::copy(std::filesystem::path(ARCADE_CONTENT_DIR) / "train",
                              content / "train");
        const std::filesystem::path file = content / "train" / bad.file;
        std::string shipped;
        // With a null character as the delimiter, getline reads the whole text file at once, line
        // breaks included.
        std::getline(std::ifstream(file), shipped, '\0');
        // The text has already been read into memory, so truncating the file here loses nothing,
        // and the temporary stream closes before the run starts.
        std::ofstream(file, std::ios::trunc) << bad.edit(shipped);

        const ArcadeRun run = RunArcade(
            "train --headless --frames 60 --content '" + content.string() + "' " + DataArgument(),
            true);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(bad.expected), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("nothing bound"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("levels_played"), std::string::npos);
        // A path through all 100,000 levels would alone take about 200,000 characters, so this
        // holds only if the reported place is cut at the depth limit and the bad text is not
        // echoed.
        EXPECT_LT(run.output.size(), 1000u) << "a short message, never the content";
    }
}

}  // namespace
