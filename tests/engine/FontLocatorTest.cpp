/*
 * Checks which font file FontLocator picks: the preferred file if it exists, otherwise the match
 * for a family. Tests make files in a temporary directory and watch the log for errors.
 */
#include "support/TempDir.h"

#include "engine/platform/FontLocator.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FontLocatorTest : public ::testing::Test {
protected:
    fs::path MakeFile(const fs::path& relative) {
        const fs::path file = temp.Path() / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is written and closed when the statement ends.
        // Its content is no real font: Find has to accept it without parsing it.
        std::ofstream(file) << "font";
        return file;
    }

    support::TempDir temp;
    LogCapture log;
};

TEST_F(FontLocatorTest, PreferredFile_WinsOverTheMatch) {
    const fs::path chosen = MakeFile("mine/Other.ttf");
    EXPECT_EQ(FontLocator::Find(chosen), chosen);
    EXPECT_FALSE(log.HasError());
}

// fonts-dejavu-core is installed with the build's dependencies.
TEST_F(FontLocatorTest, DefaultFamily_IsDejaVuSans) {
    const auto found = FontLocator::Find({});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(fs::is_regular_file(*found));
}

TEST_F(FontLocatorTest, MissingPreferredFile_IsReportedAndTheMatchTakesOver) {
    // One path does not exist; the other exists but is a directory.
    for (const fs::path& missing : {temp.Path() / "nope.ttf", temp.Path()}) {
        SCOPED_TRACE(missing);
        // The directory's path also begins the first path, so an error left from the first case
        // could pass for the second.
        log.Clear();
        const auto found = FontLocator::Find(missing);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->filename(), "DejaVuSans.ttf");
        EXPECT_TRUE(log.HasError(missing.string()));
    }
}

TEST_F(FontLocatorTest, UnknownFamily_GetsASubstituteFace) {
    // Only the file's existence is checked, as the substitute depends on the installed fonts.
    const auto found = FontLocator::Find({}, "No Such Family Anywhere");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::is_regular_file(*found));
}

}  // namespace
}  // namespace engine
