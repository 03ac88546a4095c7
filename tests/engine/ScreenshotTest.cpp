/*
 * Writes small pictures as PNG files into a temporary directory, decodes the good one with
 * stb_image to compare its bytes, and checks that bad pictures and paths give false, a logged
 * error and no file.
 */
#include "support/TempDir.h"

#include "engine/platform/gl/Screenshot.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

TEST(ScreenshotTest, WritePng_WritesThePictureRowsFromTheTop) {
    support::TempDir temp;
    // Four RGBA pixels, top row first: red and green, then blue and near-black.
    const Texture picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255}};
    const auto file = temp.Path() / "shot.png";
    ASSERT_TRUE(Screenshot::WritePng(file, picture));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the decoded buffer 2 x 2 x 4 = 16 bytes, the picture's own
    // layout.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), pixels.get()));
}

TEST(ScreenshotTest, WritePng_RefusesMalformedPicturesAndUnwritableFiles) {
    support::TempDir temp;
    struct Case {
        const char* name;
        Texture picture;
        std::filesystem::path file;
    };
    // A 2 x 2 picture needs 16 bytes but gets 3; the last picture is valid, so only its path can
    // make the write fail.
    const Case cases[] = {
        {"no pixels", Texture{0, 0, {}}, temp.Path() / "empty.png"},
        {"too few bytes", Texture{2, 2, {1, 2, 3}}, temp.Path() / "short.png"},
        {"no such directory", Texture{1, 1, {1, 2, 3, 4}}, temp.Path() / "missing" / "shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Screenshot::WritePng(c.file, c.picture));
        EXPECT_TRUE(log.HasError(c.file.filename().string()));
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

}  // namespace
}  // namespace engine
