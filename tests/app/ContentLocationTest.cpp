/*
 * Checks how the directory of the game content is chosen and what is reported when there is none.
 * SetUp lays out a scratch tree for each test, Search describes a program run from a path in it,
 * and the tests compare what LocateContent and ContentPlaces make of that description. No program
 * file is created: only its path matters.
 */
#include "support/TempDir.h"

#include "app/ContentLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using app::ContentSearch;

// A scratch tree with a few content folders (one of them empty) and an install prefix.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creating the nested folder also creates its parent. A place counts through a game folder
        // inside it: "given" holds "train", while "empty" exists but holds nothing.
        for (const char* game :
             {"given/train", "environment/castle", "prefix/share/arcade/content/train",
              "source/content/train", "empty"}) {
            fs::create_directories(root / game);
        }
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "build/src/app");
    }
    // The search of a program at `executable`, installed with the usual layout, built in build/.
    ContentSearch Search(fs::path commandLine, fs::path environment, fs::path executable) const {
        // The install path is relative to the program's own directory: from prefix/bin/arcade it
        // leads to prefix/share/arcade/content.
        return {std::move(commandLine),    std::move(environment), std::move(executable),
                "../share/arcade/content", root / "build",         root / "source/content"};
    }

    // Must stay above root, since members are initialised in order of declaration and root copies
    // its path.
    support::TempDir scratch;
    const fs::path root = scratch.Path();
};

TEST_F(ContentLocationTest, FirstPlaceHoldingContentWins) {
    struct Case {
        const char* name;
        fs::path commandLine, environment, executable, expected;
    };
    const fs::path installed = root / "prefix/bin/arcade";
    const fs::path built = root / "build/src/app/arcade";
    // The rows go down the order of preference. The first offers a usable folder at three places
    // at once, and the later ones take the higher places away by an empty path or an empty folder.
    const Case cases[] = {
        {"--content before everything", root / "given", root / "environment", built,
         root / "given"},
        {"ARCADE_CONTENT next", "", root / "environment", installed, root / "environment"},
        {"an empty ARCADE_CONTENT is passed over", "", root / "empty", installed,
         root / "prefix/share/arcade/content"},
        {"installed beside the program", "", "", installed, root / "prefix/share/arcade/content"},
        {"the source tree from the build tree", "", "", built, root / "source/content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::LocateContent(Search(c.commandLine, c.environment, c.executable)),
                  c.expected);
    }
}

// buildx/ shares a prefix of its name with build/ but is not inside it.
TEST_F(ContentLocationTest, SourceTreeIsNoPlaceOutsideTheBuildTree) {
    struct Case {
        fs::path executable, installed;
    };
    // Leaving buildx/ by "../share" ends in the scratch root itself, hence the second expected
    // path.
    const Case cases[] = {
        {root / "elsewhere/bin/arcade", root / "elsewhere/share/arcade/content"},
        {root / "buildx/arcade", root / "share/arcade/content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable.string());
        // The list of candidates is checked because SetUp makes neither installed directory, so
        // LocateContent would find nothing. The empty command line and environment add no entry,
        // which leaves the installed place alone.
        const auto places = app::ContentPlaces(Search("", "", c.executable));
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0].directory, c.installed);
    }
}

TEST_F(ContentLocationTest, NothingFound_ListsEveryPlaceItLookedIn) {
    try {
        // The first place exists without content and the other two do not exist. The program is
        // outside build/, so the source tree is not among the places expected.
        app::LocateContent(Search(root / "empty", root / "nowhere", root / "moved/bin/arcade"));
        FAIL() << "content found in an empty tree";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The last text stops before its closing bracket, leaving the rest of that wording free.
        for (const std::string& place :
             {(root / "empty").string() + " (--content)",
              (root / "nowhere").string() + " (ARCADE_CONTENT)",
              (root / "moved/share/arcade/content").string() + " (installed beside"}) {
            EXPECT_NE(message.find(place), std::string::npos) << message;
        }
        EXPECT_NE(message.find("no game content found"), std::string::npos) << message;
    }
}

}  // namespace
