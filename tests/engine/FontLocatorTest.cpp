#include "ScopedEnvironment.h"
#include "TempDir.h"

#include "engine/render/FontLocator.h"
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
        std::ofstream(file) << "font";
        return file;
    }

    testing::TempDir temp;
    LogCapture log;
};

TEST_F(FontLocatorTest, PreferredFile_WinsOverTheSearch) {
    const fs::path chosen = MakeFile("mine/Other.ttf");
    MakeFile("system/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(FontLocator::Find(chosen, {temp.Path() / "system"}), chosen);
    EXPECT_FALSE(log.HasError());
}

TEST_F(FontLocatorTest, Search_FindsTheDefaultFontInSubdirectoriesInDirectoryOrder) {
    const fs::path user = MakeFile("user/DejaVuSans.ttf");
    const fs::path system = MakeFile("system/truetype/dejavu/DejaVuSans.ttf");
    MakeFile("system/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(FontLocator::Find({}, {temp.Path() / "missing", temp.Path() / "system"}), system);
    EXPECT_EQ(FontLocator::Find({}, {temp.Path() / "user", temp.Path() / "system"}), user);
}

TEST_F(FontLocatorTest, MissingPreferredFile_IsReportedAndTheSearchGoesOn) {
    const fs::path system = MakeFile("system/DejaVuSans.ttf");
    EXPECT_EQ(FontLocator::Find(temp.Path() / "nope.ttf", {temp.Path() / "system"}), system);
    EXPECT_TRUE(log.HasError("nope.ttf"));
    // A directory is not a font file either.
    EXPECT_EQ(FontLocator::Find(temp.Path(), {temp.Path() / "system"}), system);
}

TEST_F(FontLocatorTest, NoFontAnywhere_FindsNothing) {
    MakeFile("system/SomethingElse.ttf");
    EXPECT_EQ(FontLocator::Find({}, {temp.Path() / "system", temp.Path() / "missing"}),
              std::nullopt);
}

TEST_F(FontLocatorTest, SearchDirectories_FollowTheXdgVariables) {
    const testing::ScopedEnvironment home("HOME", "/home/player");
    {
        const testing::ScopedEnvironment dataHome("XDG_DATA_HOME", "/data/home");
        const testing::ScopedEnvironment dataDirs("XDG_DATA_DIRS", "/a/share::/b/share");
        EXPECT_EQ(FontLocator::SearchDirectories(),
                  (std::vector<fs::path>{"/data/home/fonts", "/home/player/.fonts",
                                         "/a/share/fonts", "/b/share/fonts"}));
    }
    const testing::ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    const testing::ScopedEnvironment dataDirs("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(FontLocator::SearchDirectories(),
              (std::vector<fs::path>{"/home/player/.local/share/fonts", "/home/player/.fonts",
                                     "/usr/local/share/fonts", "/usr/share/fonts"}));
}

}  // namespace
}  // namespace engine
