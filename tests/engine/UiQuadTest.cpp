/*
 * Checks how UiQuad::ForImage turns an image's rect, colour, fill amount and fill method into a
 * quad. One table covers what the fill cuts away from the rect and its texture coordinates; the
 * second test covers inputs that give an empty optional.
 */
#include "engine/render/UiQuad.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UiQuadTest, Fill_CutsTheRectAndItsPictureAlike) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        float fill;
        Rect rect;
        glm::vec2 uvMax;
        float radialFill;
    };
    const Rect whole{{10, 20}, {110, 70}};
    // A horizontal fill of 0.25 keeps 25 of the 100 units of width, so x ends at 35 and u at 0.25.
    // Vertical 0.4 keeps 20 of 50, and v falls from 1 to 0.6. Radial cuts neither and passes its
    // fill on.
    const Case cases[] = {
        {"whole", Image::FillMethod::Horizontal, 1.0f, whole, {1, 0}, 1.0f},
        {"horizontal",
         Image::FillMethod::Horizontal,
         0.25f,
         {{10, 20}, {35, 70}},
         {0.25f, 0},
         1.0f},
        {"vertical", Image::FillMethod::Vertical, 0.4f, {{10, 20}, {110, 40}}, {1, 0.6f}, 1.0f},
        {"radial", Image::FillMethod::Radial, 0.3f, whole, {1, 0}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<UiQuad> quad =
            UiQuad::ForImage(whole, {1, 0, 0, 0.5f}, c.fill, c.method);
        ASSERT_TRUE(quad.has_value());
        EXPECT_EQ(quad->rect.min, c.rect.min);
        EXPECT_EQ(quad->rect.max, c.rect.max);
        EXPECT_EQ(quad->uvMin, glm::vec2(0, 1));
        EXPECT_NEAR(quad->uvMax.x, c.uvMax.x, 1e-6f);
        EXPECT_NEAR(quad->uvMax.y, c.uvMax.y, 1e-6f);
        EXPECT_EQ(quad->radialFill, c.radialFill);
        EXPECT_EQ(quad->color, Color(1, 0, 0, 0.5f));
    }
}

TEST(UiQuadTest, NothingToShow_GivesNoQuad) {
    const Rect rect{{0, 0}, {10, 10}};
    EXPECT_FALSE(UiQuad::ForImage(rect, {1, 1, 1, 1}, 0.0f, Image::FillMethod::Radial));
    EXPECT_FALSE(UiQuad::ForImage(rect, {1, 1, 1, 0}, 1.0f, Image::FillMethod::Horizontal));
    // This rect has height but no width.
    EXPECT_FALSE(
        UiQuad::ForImage(Rect{{5, 5}, {5, 9}}, {1, 1, 1, 1}, 1.0f, Image::FillMethod::Horizontal));
}

}  // namespace
}  // namespace engine
