/*
 * Checks that the cache runs its loader again when the bytes of a listed file have changed, and
 * that a failed load is tried again on the next call. Get lists two files but returns the text of
 * the first, so a change to the second shows only in the count of loader runs.
 */
#include "support/TempDir.h"

#include "engine/util/ContentCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two files in a fresh directory and a loader that counts its runs and reads the first file's
// text as its content, or throws when that text is "broken".
class ContentCacheTest : public ::testing::Test {
protected:
    ContentCacheTest() {
        Write("a.json", "{\"speed\": 1}");
        Write("b.json", "{}");
    }

    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the next Get.
        std::ofstream(_directory.Path() / name, std::ios::binary) << text;
    }

    std::string Get() {
        return _cache.Get({_directory.Path() / "a.json", _directory.Path() / "b.json"}, [this] {
            // Counted before anything can throw, so failed runs count too.
            ++loads;
            std::ifstream stream(_directory.Path() / "a.json");
            if (!stream) throw std::runtime_error("a.json: cannot be read");
            std::string text((std::istreambuf_iterator<char>(stream)), {});
            if (text == "broken") throw std::runtime_error("a.json: broken");
            return text;
        });
    }

    int loads = 0;
    support::TempDir _directory;
    ContentCache<std::string> _cache;
};

TEST_F(ContentCacheTest, UnchangedFiles_AreLoadedOnce) {
    EXPECT_EQ(Get(), "{\"speed\": 1}");
    EXPECT_EQ(Get(), "{\"speed\": 1}");
    Write("b.json", "{}");  // written again, the same text
    EXPECT_EQ(Get(), "{\"speed\": 1}");
    EXPECT_EQ(loads, 1);
}

TEST_F(ContentCacheTest, AnyFileChanged_IsLoadedAgainEvenAtTheSameSizeAndTime) {
    Get();
    const fs::file_time_type written = fs::last_write_time(_directory.Path() / "b.json");
    Write("b.json", "[]");
    // Both texts are two bytes long and the old time is put back, so only the content tells them
    // apart.
    fs::last_write_time(_directory.Path() / "b.json", written);
    Get();
    Write("a.json", "{\"speed\": 2}");
    EXPECT_EQ(Get(), "{\"speed\": 2}");
    // One run at first, one for b.json and one for a.json.
    EXPECT_EQ(loads, 3);
}

TEST_F(ContentCacheTest, BrokenOrMissingFile_GivesTheLoadersErrorEveryTime) {
    Get();
    Write("a.json", "broken");
    EXPECT_THROW(Get(), std::runtime_error);
    EXPECT_THROW(Get(), std::runtime_error);
    fs::remove(_directory.Path() / "a.json");
    EXPECT_THROW(Get(), std::runtime_error);
    EXPECT_THROW(Get(), std::runtime_error);
    // One good run and four failed ones: an error is not remembered in place of a run.
    EXPECT_EQ(loads, 5);
    Write("a.json", "{\"speed\": 1}");  // mended: the good text again
    EXPECT_EQ(Get(), "{\"speed\": 1}");
}

}  // namespace
}  // namespace engine
