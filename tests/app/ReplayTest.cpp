/*
 * Records a run of the program, replays the recording in a second process and compares the two
 * results: the JSON summary on standard output and the settings left in each data directory.
 * Another test feeds the program a malformed recording and expects a failing exit that names the
 * place of the error.
 */
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Standard error is dropped so that Played can parse the whole output as JSON.
support::ProcessRun RunSummaryOf(const std::string& arguments) {
    return support::RunShell("timeout 120 " + std::string(ARCADE_BINARY) + " " + arguments +
                                  " 2>/dev/null");
}

// Every key of a settings store with its type and value, as text.
std::map<std::string, std::string> StoreContents(const fs::path& file) {
    std::map<std::string, std::string> contents;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file, so a run that saved nothing yields an empty
    // map.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        // quote() renders the value as an SQL literal, which keeps the text '5' apart from the
        // number 5. If the query cannot be prepared, rows stays null and the loop is skipped.
        sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM settings", -1, &rows, nullptr);
        while (rows != nullptr && sqlite3_step(rows) == SQLITE_ROW) {
            const auto text = [rows](int column) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
            };
            contents[text(0)] = text(1) + " " + text(2);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return contents;
}

// The summary without what depends on the machine.
nlohmann::json Played(const std::string& output) {
    nlohmann::json summary = nlohmann::json::parse(output);
    summary.erase("wall_seconds");
    summary.erase("first_frame_seconds");
    return summary;
}

struct ReplayedGame {
    const char* name;
    const char* arguments;
    bool saves;  // whether the run changes the store (the train game does not without a bot)
};

TEST(ReplayTest, Replay_GivesTheSameSummaryAndTheSameFinalStore) {
    const ReplayedGame games[] = {
        {"train", "train --headless --seconds 20 --seed 11", false},
        {"demo", "--headless --seed 5 --dt 0.025", true},
    };
    for (const ReplayedGame& game : games) {
        SCOPED_TRACE(game.name);
        const support::TempDir scratch;
        const fs::path recording = scratch.Path() / "run.replay";
        const fs::path first = scratch.Path() / "first";
        const fs::path second = scratch.Path() / "second";
        const auto recorded = RunSummaryOf(std::string(game.arguments) + " --record '" +
                                           recording.string() + "' --data-dir '" + first.string() +
                                           "'");
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
        ASSERT_TRUE(fs::exists(recording));
        // No scene, seed or time step is given here: the replay has to take them from the
        // recording. Its own data directory keeps the first run's saves out.
        const auto replayed = RunSummaryOf("--headless --replay '" + recording.string() +
                                           "' --data-dir '" + second.string() + "'");
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_EQ(Played(replayed.output), Played(recorded.output));
        const auto store = StoreContents(first / "settings.db");
        // Two empty stores would also compare equal, so this makes sure the demo has saved
        // something to compare.
        EXPECT_EQ(!store.empty(), game.saves);
        EXPECT_EQ(StoreContents(second / "settings.db"), store);
    }
}

TEST(ReplayTest, BrokenRecording_EndsTheRunWithTheFileAndTheReason) {
    const support::TempDir scratch;
    const fs::path recording = scratch.Path() / "broken.replay";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(recording) << "arcade-input-recording 1\nscene train\nseed x\n";
    const auto run = support::RunShell(std::string(ARCADE_BINARY) + " --headless --replay '" +
                                            recording.string() + "' --data-dir '" +
                                            scratch.Path().string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("broken.replay cannot be read: line 3: no seed"), std::string::npos)
        << run.output;
}

}  // namespace
