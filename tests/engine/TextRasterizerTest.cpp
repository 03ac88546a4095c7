/*
 * Renders short strings through TextRasterizer and checks the four-byte pixels that come back:
 * their size, colour and wrapping, and that nothing is drawn without text or a usable font. The
 * fixture looks up a font before each test and skips the test if there is none, even one that
 * brings its own font path. Log captures are opened before the rasterizer they watch, because an
 * error can be logged as early as its construction.
 */
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/platform/FontLocator.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// How many pixels show some of the text, and whether every one is white.
struct Coverage {
    int covered = 0;
    bool allWhite = true;
};

Coverage CoverageOf(const Texture& picture) {
    Coverage coverage;
    // Four bytes a pixel with alpha last. Adding to i, rather than subtracting from the unsigned
    // size, keeps the loop from running on an empty picture.
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        if (picture.pixels[i + 3] == 0) continue;
        ++coverage.covered;
        // Uncovered pixels are left out of the colour check, so a blank picture still reports
        // allWhite as true. Callers have to check covered as well.
        coverage.allWhite = coverage.allWhite && picture.pixels[i] == 255 &&
                            picture.pixels[i + 1] == 255 && picture.pixels[i + 2] == 255;
    }
    return coverage;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = FontLocator::Find({});
        if (!font) GTEST_SKIP() << "no DejaVu Sans here (fonts-dejavu-core is not installed)";
    }

    std::optional<std::filesystem::path> font;
};

TEST_F(TextRasterizerTest, Text_IsWhiteCoverageSizedByThePixelSize) {
    TextRasterizer rasterizer(font);
    const Texture small =
        rasterizer.Render("Train Defence", 20, 0, TextRasterizer::LineAlignment::Center);
    const Texture large =
        rasterizer.Render("Train Defence", 40, 0, TextRasterizer::LineAlignment::Center);
    // Asserted, not just expected, because the ratios below divide by the small picture's size.
    ASSERT_GT(small.width, 0);
    EXPECT_EQ(small.pixels.size(), static_cast<size_t>(small.width * small.height * 4));
    // Sizes are whole pixels, so doubling the font size need not double them exactly: ratios from
    // 1.85 to 2.15 pass.
    EXPECT_NEAR(static_cast<double>(large.width) / small.width, 2.0, 0.15);
    EXPECT_NEAR(static_cast<double>(large.height) / small.height, 2.0, 0.15);
    const Coverage coverage = CoverageOf(small);
    EXPECT_GT(coverage.covered, 50);
    EXPECT_TRUE(coverage.allWhite);
}

TEST_F(TextRasterizerTest, Wrapping_BreaksLinesToFitTheWidth) {
    TextRasterizer rasterizer(font);
    const Texture line =
        rasterizer.Render("Castle Battle", 30, 0, TextRasterizer::LineAlignment::Left);
    // Two thirds of the unwrapped width is too narrow for both words together but leaves room for
    // each one alone, so the break falls at the space.
    const Texture wrapped = rasterizer.Render("Castle Battle", 30, line.width * 2 / 3,
                                              TextRasterizer::LineAlignment::Left);
    EXPECT_LE(wrapped.width, line.width * 2 / 3);
    // Two lines may come out up to 2 pixels shorter than twice the single one.
    EXPECT_GE(wrapped.height, line.height * 2 - 2);
}

TEST_F(TextRasterizerTest, NothingToDraw_GivesAnEmptyPicture) {
    TextRasterizer rasterizer(font);
    EXPECT_TRUE(rasterizer.Render("", 30, 0, TextRasterizer::LineAlignment::Left).pixels.empty());
    LogCapture log;
    TextRasterizer fontless(std::nullopt);
    // The constructor itself reports the missing font, before anything is rendered.
    EXPECT_TRUE(log.HasError("no font"));
    EXPECT_FALSE(fontless.HasFont());
    EXPECT_TRUE(fontless.Render("Back", 30, 0, TextRasterizer::LineAlignment::Left).pixels.empty());
}

TEST_F(TextRasterizerTest, UnreadableFontFile_IsReportedOnceAndDrawsNothing) {
    LogCapture log;
    // On Linux this file exists and can be opened, but it holds plain text, so the failure comes
    // from loading it as a font.
    TextRasterizer broken(std::filesystem::path("/proc/self/status"));
    EXPECT_TRUE(broken.Render("Back", 30, 0, TextRasterizer::LineAlignment::Left).pixels.empty());
    // A second pixel size, so that a failure remembered separately for each size would be logged
    // twice and break the count below.
    EXPECT_TRUE(broken.Render("Back", 31, 0, TextRasterizer::LineAlignment::Left).pixels.empty());
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& line) { return line.level == LogLevel::Error; }),
              1);
}

}  // namespace
}  // namespace engine
