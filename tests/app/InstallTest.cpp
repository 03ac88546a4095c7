/*
 * Checks an installed copy of the program from outside, through shell commands and the file
 * system. Before each test the fixture installs the build tree into a fresh scratch directory and
 * renames the result, so a path fixed at install time would no longer resolve. The tests then look
 * for the expected files, play games with the moved binary, and take its content away to see the
 * error and the ARCADE_CONTENT override.
 */
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using support::ProcessRun;

// Installs this build into a scratch prefix and then moves the prefix, as a player who copies
// an installed game elsewhere would.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ProcessRun install =
            support::RunShell(std::string(CMAKE_COMMAND) + " --install '" + ARCADE_BUILD_TREE +
                                   "' --prefix '" + (root / "first").string() + "' 2>&1");
        // A fatal failure here also keeps the test body from running without an install.
        ASSERT_EQ(install.exitCode, 0) << install.output;
        fs::rename(root / "first", prefix);
    }

    // The installed program, with no content named on its command line or in its environment.
    ProcessRun RunInstalled(const std::string& arguments, const std::string& environment = "") {
        // env drops an inherited ARCADE_CONTENT before it applies the assignments in environment,
        // so a value passed by the test still takes effect. A run that hangs is ended after 120
        // seconds and fails the exit code check.
        return support::RunShell("env -u ARCADE_CONTENT " + environment + " timeout 120 '" +
                                      (prefix / "bin/arcade").string() + "' " + arguments +
                                      " --data-dir '" + root.string() + "' 2>&1");
    }

    // Members initialise in declaration order: root needs scratch, and prefix needs root.
    support::TempDir scratch;
    const fs::path root = scratch.Path();
    const fs::path prefix = root / "moved";
};

TEST_F(InstallTest, Install_PutsTheProgramContentMenuEntryIconAndManualInPlace) {
    for (const char* file :
         {"bin/arcade", "share/arcade/content/train/levels.json",
          "share/applications/arcade.desktop", "share/icons/hicolor/scalable/apps/arcade.svg"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
#ifdef ARCADE_MAN_PAGE
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man6/arcade.6.gz"));
#endif
    // Every game folder of the source tree is installed, whichever games there are.
    for (const fs::directory_entry& game : fs::directory_iterator(ARCADE_CONTENT_DIR)) {
        EXPECT_TRUE(fs::exists(prefix / "share/arcade/content" / game.path().filename()))
            << game.path();
    }
}

TEST_F(InstallTest, MovedPrefix_PlaysEachGameWithTheContentInstalledBesideIt) {
    for (const char* game : {"train", "castle"}) {
        SCOPED_TRACE(game);
        const ProcessRun run = RunInstalled(std::string(game) + " --headless --seconds 5");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Log lines may share the output, so the summary is cut from the last opening brace, which
        // works while it is a flat object at the end. Five seconds at 60 frames each give the 300
        // below.
        const std::string summary = run.output.substr(run.output.rfind('{'));
        EXPECT_EQ(nlohmann::json::parse(summary)["frames"], 300) << run.output;
    }
}

TEST_F(InstallTest, WithoutItsContent_ListsWhereItLookedAndHonoursArcadeContent) {
    fs::rename(prefix / "share/arcade/content", root / "kept");
    const ProcessRun lost = RunInstalled("train --headless --seconds 1");
    EXPECT_EQ(lost.exitCode, 1) << lost.output;
    EXPECT_NE(lost.output.find("no game content found"), std::string::npos) << lost.output;
    EXPECT_NE(lost.output.find((prefix / "share/arcade/content").string()), std::string::npos)
        << lost.output;
    EXPECT_EQ(lost.output.find(ARCADE_CONTENT_DIR), std::string::npos)
        << "an installed program has no business with the source tree\n"
        << lost.output;

    const ProcessRun found = RunInstalled("train --headless --seconds 1",
                                          "ARCADE_CONTENT='" + (root / "kept").string() + "'");
    EXPECT_EQ(found.exitCode, 0) << found.output;
}

}  // namespace
