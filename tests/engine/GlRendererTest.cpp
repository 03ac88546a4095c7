/*
 * Renders small scenes into a shared offscreen window and checks single pixels of the picture read
 * back. A test loads its scene through a builder, calls Draw, which runs one frame, renders and
 * reads the buffer, and then samples places worked out from the camera's geometry. Emissive
 * materials on a black base give exact colours where lighting would not. The fixture makes the
 * renderer after it has the window, and skips the test when there is none.
 */
#include "support/OffscreenWindow.h"
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/platform/FontLocator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The shared window must have exactly this size, which SetUp asserts. The pixel offsets in the
// tests follow from the height: 200 pixels over 11.55 units is 17.3 pixels a unit, ten units from
// the camera.
constexpr glm::ivec2 Size{120, 200};
constexpr Color Black{0, 0, 0, 1};

// Draws scenes and reads back what was drawn; skips where there is no GL context.
class GlRendererTest : public SceneFixture {
protected:
    // Loads no scene, since the tests build their own. The skip and the assertion both return from
    // here before the renderer is made, and the test body then does not run.
    void SetUp() override {
        std::string error = "it did not open before";
        window = support::SharedWindow(error);
        if (window == nullptr) GTEST_SKIP() << "no GL context offscreen: " << error;
        ASSERT_EQ(window->DrawableSize(), Size) << "the shared window is of another size";
        renderer.emplace(window->IsOpenGlEs(), FontLocator::Find({}));
        App().GetInput().SetScreenSize(Size.x, Size.y);
    }
    // Runs after a skipped SetUp too, when the renderer is still empty and the reset does nothing.
    void TearDown() override {
        SceneFixture::TearDown();
        renderer.reset();
    }

    // The scene drawn after one frame, as read back, rows from the top.
    Texture Draw() {
        RunFrames(1);
        renderer->Render(ActiveScene(), Size);
        return Screenshot::ReadBackBuffer(Size);
    }

    // Rows are stored from the top while callers count y from the bottom, so the row is flipped:
    // (2, 2) is row 197, and its byte index is (197 * 120 + 2) * 4 = 94568. Pixels take four
    // bytes, of which the alpha is dropped. The coordinates are not checked, so they must lie
    // inside Size.
    static glm::ivec3 Pixel(const Texture& picture, int x, int yFromBottom) {
        const size_t at = (static_cast<size_t>(Size.y - 1 - yFromBottom) * Size.x + x) * 4;
        return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
    }

    // Rounds to the nearest byte and drops the alpha: {0.2, 0.6, 0.4} becomes (51, 153, 102).
    static glm::ivec3 Bytes(Color color) {
        return glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
    }

    // A camera at z = -10 looking along +z, and a black background (fog of no distance).
    void Stage(Scene& scene) {
        SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag(std::string(Camera::MainCameraTag));
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>();
        // The fog's colour also fills the background, which is why fog is switched on even for
        // tests that want none. Starting at 100 units, it leaves the boxes, at most about 25 units
        // away, untouched; the fog tests set nearer distances afterwards.
        auto& look = scene.CreateObject("Look").AddComponent<RenderSettings>();
        look.SetFogEnabled(true);
        look.SetFogMode(FogMode::Linear);
        look.SetFogDistances(100, 200);
        look.SetFogColor(Black);
    }

    // The box reaches one unit to each side of its position, so at z = 0 its front face is 9 units
    // from the camera, not 10. The boxes share one mesh, so those that also share a material can
    // fall into one batch.
    MeshView& Box(Scene& scene, glm::vec3 position, std::shared_ptr<Material> material) {
        SceneObject& object = scene.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshView>(box, std::move(material));
    }

    // Makes a new material on each call, even for equal colours. Boxes meant to share a batch must
    // therefore be given the same pointer, not the result of two calls.
    static std::shared_ptr<Material> Colored(Color color, Color emission = Black) {
        auto material = std::make_shared<Material>();
        material->SetColor(Material::ColorProperty, color);
        material->SetColor(Material::EmissionColorProperty, emission);
        return material;
    }

    // Anchors at opposite corners with no size delta stretch the rect over its parent's. Images
    // made later under the same canvas are drawn over earlier ones, so the order of the calls
    // matters.
    Image& FullScreenImage(Scene& scene, Transform& parent, Color color) {
        SceneObject& object = scene.CreateObject("Image", &parent);
        auto& rect = object.AddComponent<UiRect>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Borrowed from the shared support code, so the fixture does not delete it. The renderer is
    // optional because it can be made only once the window is known.
    Window* window = nullptr;
    std::optional<GlRenderer> renderer;
    const std::shared_ptr<const Mesh> box = Primitives::Box({2, 2, 2});
};

TEST_F(GlRendererTest, Meshes_AreLitFromTheSunWithEmissionAdded) {
    Load([this](Scene& scene) {
        Stage(scene);
        Box(scene, {0, 0, 0}, Colored({1, 0, 0, 1}, {0, 0, 1, 1}));
    });
    const Texture picture = Draw();
    const glm::ivec3 face = Pixel(picture, Size.x / 2, Size.y / 2);
    // The face toward the camera is lit, short of full, and the emission fills blue.
    EXPECT_GT(face.r, 60);
    EXPECT_LT(face.r, 250);
    // Neither the base colour nor the emission has any green, so lighting cannot add some. Blue
    // comes from the emission alone, at full strength.
    EXPECT_EQ(face.g, 0);
    EXPECT_EQ(face.b, 255);
    EXPECT_EQ(Pixel(picture, 2, 2), glm::ivec3(0));
}

TEST_F(GlRendererTest, Instances_OfEveryBatchAreDrawnWhereTheirObjectsAre) {
    Load([this](Scene& scene) {
        Stage(scene);
        const auto redGlow = Colored(Black, {1, 0, 0, 1});
        Box(scene, {-2.5f, 0, 0}, redGlow);
        Box(scene, {2.5f, 0, 0}, Colored(Black, {0, 1, 0, 1}));
        Box(scene, {0, 4, 0}, redGlow);
    });
    const Texture picture = Draw();
    // Three boxes but two materials: the two red ones share a batch, the green one has its own.
    // The samples below show that both instances of the red batch kept their own positions, 2.5
    // units left and 4 units up (4 * 17.3 = 69 pixels).
    ASSERT_EQ(renderer->LastBatches().Batches().size(), 2u);
    const glm::ivec2 centre = Size / 2;
    // Ten units away at 60 degrees the picture is 11.5 units tall: 2.5 units is 43 pixels.
    EXPECT_EQ(Pixel(picture, centre.x - 43, centre.y), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(picture, centre.x + 43, centre.y), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel(picture, centre.x, centre.y + 69), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(picture, centre.x, centre.y), glm::ivec3(0));
}

TEST_F(GlRendererTest, Fog_HidesWhatIsFarInItsColour) {
    const Color fog{0.2f, 0.6f, 0.4f, 1};
    Load([&](Scene& scene) {
        Stage(scene);
        auto* look = scene.FindFirst<RenderSettings>();
        look->SetFogDistances(5, 20);
        look->SetFogColor(fog);
        Box(scene, {0, 0, 15}, Colored({1, 1, 1, 1}, {1, 1, 1, 1}));
        Box(scene, {-3, 0, 0}, Colored(Black, {1, 1, 1, 1}));
    });
    const Texture picture = Draw();
    EXPECT_EQ(Pixel(picture, Size.x / 2, Size.y / 2), Bytes(fog));        // 24 units away
    EXPECT_EQ(Pixel(picture, 2, 2), Bytes(fog));                          // the background
    const glm::ivec3 near = Pixel(picture, Size.x / 2 - 52, Size.y / 2);  // 9 units away
    // At 9 units the fog amount is (9 - 5) / (20 - 5), about 0.27, so white fades to a red of
    // about 200. The bounds reject both an unfogged 255 and a full fog of 51.
    EXPECT_GT(near.r, 150);
    EXPECT_LT(near.r, 250);
}

// A batch is drawn without the fog only when every one of its instances is nearer than the
// fog's start.
TEST_F(GlRendererTest, Fog_ColoursTheFarInstanceOfABatchWhoseOtherIsNear) {
    const Color fog{0.2f, 0.6f, 0.4f, 1};
    const Color white{1, 1, 1, 1};
    Load([&](Scene& scene) {
        Stage(scene);
        auto* look = scene.FindFirst<RenderSettings>();
        look->SetFogDistances(13, 20);
        look->SetFogColor(fog);
        const auto glow = Colored(Black, white);
        // Its farthest corner is 11 units ahead, 4 aside and 1 up, which is about 11.7 units away
        // and so short of 13. Alone it could be drawn without fog; sharing the material with the
        // far box must prevent that for the batch.
        Box(scene, {-3, 0, 0}, glow);  // within 13 units even at its far corners
        Box(scene, {3, 0, 15}, glow);  // past 20 units
    });
    const Texture picture = Draw();
    ASSERT_EQ(renderer->LastBatches().Batches().size(), 1u);
    EXPECT_EQ(Pixel(picture, Size.x / 2 - 52, Size.y / 2), Bytes(white));
    // Three units aside at 25 units' distance is about 21 pixels. Had the batch been judged by its
    // near instance, this would be white.
    EXPECT_EQ(Pixel(picture, Size.x / 2 + 21, Size.y / 2), Bytes(fog));
}

TEST_F(GlRendererTest, Particles_AreDrawnAsRoundQuadsFacingTheCamera) {
    Load([this](Scene& scene) {
        Stage(scene);
        ParticleSettings settings;
        // One particle in a burst, with no further emission and no speed, stays at the origin, so
        // the centre pixel is predictable.
        settings.burstCount = 1;
        settings.rateOverTime = 0.0f;
        settings.startSpeed = 0.0f;
        settings.startSize = 4.0f;
        settings.startColor = {1, 1, 0, 1};
        scene.CreateObject("Spark").AddComponent<ParticleSystem>(settings);
    });
    const Texture picture = Draw();
    const glm::ivec2 centre = Size / 2;
    EXPECT_EQ(Pixel(picture, centre.x, centre.y), glm::ivec3(255, 255, 0));
    // A quad 4 units wide is 69 pixels; its corners are cut away.
    EXPECT_EQ(Pixel(picture, centre.x + 30, centre.y + 30), glm::ivec3(0));
}

TEST_F(GlRendererTest, Images_AreFilledAndFadedByTheirGroups) {
    Load([this](Scene& scene) {
        Transform& canvas = scene.CreateObject("Canvas").GetTransform();
        canvas.Object().AddComponent<Canvas>();
        // There is no camera in this scene, so a black image laid down first gives the others a
        // known background.
        FullScreenImage(scene, canvas, Black);
        Image& bar = FullScreenImage(scene, canvas, {1, 0, 0, 1});
        bar.SetFillAmount(0.5f);
        SceneObject& faded = scene.CreateObject("Faded", &canvas);
        // The group's alpha applies to the image below it: green at half strength over black is
        // 127.5, hence 128 give or take one in the check.
        faded.AddComponent<UiGroup>().SetAlpha(0.5f);
        Image& dial = FullScreenImage(scene, faded.GetTransform(), {0, 1, 0, 1});
        dial.SetFillMethod(Image::FillMethod::Radial);
        dial.SetFillAmount(0.25f);
    });
    const Texture picture = Draw();
    const int top = Size.y * 3 / 4;
    const int bottom = Size.y / 4;
    const int left = Size.x / 4;
    const int right = Size.x * 3 / 4;
    // Red on the left half; half-strength green over the top-right quarter turn.
    EXPECT_EQ(Pixel(picture, left, bottom), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(picture, right, bottom), glm::ivec3(0, 0, 0));
    EXPECT_NEAR(Pixel(picture, right, top).g, 128, 1);
    EXPECT_EQ(Pixel(picture, right, top).r, 0);
    // The dial covers the whole screen but fills one quarter turn, so the red beneath still shows
    // in the top left.
    EXPECT_EQ(Pixel(picture, left, top), glm::ivec3(255, 0, 0));
}

TEST_F(GlRendererTest, Text_IsDrawnInItsColourInsideItsRect) {
    if (!FontLocator::Find({})) GTEST_SKIP() << "no DejaVu Sans here";
    Load([this](Scene& scene) {
        Transform& canvas = scene.CreateObject("Canvas").GetTransform();
        canvas.Object().AddComponent<Canvas>();
        FullScreenImage(scene, canvas, Black);
        SceneObject& label = scene.CreateObject("Label", &canvas);
        auto& rect = label.AddComponent<UiRect>();
        // Covers the upper half of the screen, which is rows 100 and up when counted from the
        // bottom.
        rect.SetAnchors({0, 0.5f}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& text = label.AddComponent<Text>();
        text.SetText("Hi");
        text.SetFontSize(300);
        text.SetColor({0, 1, 1, 1});
    });
    const Texture picture = Draw();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            const glm::ivec3 pixel = Pixel(picture, x, y);
            // Smoothed glyph edges have in-between shades of cyan, so any pixel that is not black
            // counts as text, and its colour is checked by the absence of red.
            if (pixel == glm::ivec3(0)) continue;
            EXPECT_EQ(pixel.r, 0);
            ++(y >= Size.y / 2 ? inside : outside);
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, TurnedImage_IsDrawnTurnedAboutItsPivot) {
    Load([this](Scene& scene) {
        Transform& canvas = scene.CreateObject("Canvas").GetTransform();
        canvas.Object().AddComponent<Canvas>();
        FullScreenImage(scene, canvas, Black);
        SceneObject& bar = scene.CreateObject("Bar", &canvas);
        bar.AddComponent<UiRect>().SetSizeDelta({1000, 100});  // centred, 104 x 10 pixels
        bar.AddComponent<Image>().SetColor({1, 0, 0, 1});
        bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    });
    const Texture picture = Draw();
    const glm::ivec2 centre = Size / 2;
    // Turned by 90 degrees, the bar reaches about 52 pixels up and down but 5 to each side.
    // Samples 40 pixels out thus hit it vertically and miss it horizontally; an unturned bar would
    // give the reverse.
    EXPECT_EQ(Pixel(picture, centre.x, centre.y + 40), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(picture, centre.x, centre.y - 40), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(picture, centre.x + 40, centre.y), glm::ivec3(0));
    EXPECT_EQ(Pixel(picture, centre.x - 40, centre.y), glm::ivec3(0));
}

TEST_F(GlRendererTest, MaterialSlots_DrawEachSubMeshInItsOwnMaterial) {
    // Two squares facing the camera, left and right of the centre, as two sub-meshes.
    MeshBuilder builder;
    builder.AddQuad({-3.5f, -1, 0}, {-3.5f, 1, 0}, {-1.5f, 1, 0}, {-1.5f, -1, 0});
    // Quads added from here on belong to the second sub-mesh, so this call has to stand between
    // the two squares. They are centred at x = -2.5 and 2.5, 43 pixels either side of the middle.
    builder.BeginSubMesh();
    builder.AddQuad({1.5f, -1, 0}, {1.5f, 1, 0}, {3.5f, 1, 0}, {3.5f, -1, 0});
    const std::shared_ptr<const Mesh> pair = builder.Build();
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Material>> slots;
        glm::ivec3 left;
        glm::ivec3 right;
    };
    const auto red = Colored(Black, {1, 0, 0, 1});
    const auto green = Colored(Black, {0, 1, 0, 1});
    // Slots match sub-meshes by index. With one slot the second sub-mesh has no material and must
    // leave the background black rather than borrow the first one's.
    const Case cases[] = {
        {"a slot per sub-mesh", {red, green}, {255, 0, 0}, {0, 255, 0}},
        {"one slot draws the first alone", {green}, {0, 255, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene& scene) {
            Stage(scene);
            scene.CreateObject("Pair").AddComponent<MeshView>(pair, c.slots);
        });
        const Texture picture = Draw();
        const glm::ivec2 centre = Size / 2;
        EXPECT_EQ(Pixel(picture, centre.x - 43, centre.y), c.left);
        EXPECT_EQ(Pixel(picture, centre.x + 43, centre.y), c.right);
    }
}

TEST_F(GlRendererTest, WorldText_IsDrawnWhereTheCameraShowsItsPoint) {
    if (!FontLocator::Find({})) GTEST_SKIP() << "no DejaVu Sans here";
    Load([this](Scene& scene) {
        Stage(scene);
        SceneObject& number = scene.CreateObject("Damage");
        number.GetTransform().SetPosition({2.5f, 0, 0});  // 43 pixels right of the centre
        auto& label = number.AddComponent<WorldText>();
        label.SetText("8");
        label.SetSize(2.0f);  // 35 pixels tall at 10 units
        label.SetColor({1, 1, 0, 1});
    });
    const Texture picture = Draw();
    // The point is (103, 100) in pixels from the bottom left. Text 35 pixels tall and centred
    // there fits the window of 15 pixels aside and 20 up or down used below, and anything drawn
    // beyond it counts as misplaced.
    const glm::ivec2 at = Size / 2 + glm::ivec2(43, 0);
    int near = 0;
    int far = 0;
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            if (Pixel(picture, x, y) == glm::ivec3(0)) continue;
            const glm::ivec2 offset = glm::abs(glm::ivec2(x, y) - at);
            ++(offset.x <= 15 && offset.y <= 20 ? near : far);
        }
    }
    EXPECT_GT(near, 40);
    EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace engine::testing
