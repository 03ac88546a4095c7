// Cost of a whole window frame: the frame loop, the GL renderer and the buffer swap, for a
// scene of 2,000 instanced boxes under a full game UI in a 540 x 960 window. It needs a display:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/default/bench/window_bench
// (Mesa's llvmpipe there). See WindowScreen.h for what is measured.
#include "WindowScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// Boxes per row. BuildWorld divides by it to turn a running index into a row and a column, so
// 2,000 boxes make 40 rows.
constexpr int Columns = 50;

// Turns the field of boxes, so that every box's world matrix changes every frame.
class Turning final : public Component {
protected:
    void Step() override {
        // The angle comes from the total game time and is not added to the last one, so no
        // rounding error builds up: at 3 s it is 30 about Y. Only this parent is turned; the boxes
        // follow as its children.
        GetTransform().SetRotation(Transform::EulerToQuaternion(
            {0.0f, 10.0f * static_cast<float>(GetTime().GameTime()), 0.0f}));
    }
};

// A money counter: its text changes every frame, so it is drawn anew every frame.
class Counter final : public Component {
protected:
    void Step() override {
        // Seven times the frame count gives a new string each frame, "700 coins" at frame 100. The
        // Text is used without a null test, so this component belongs on an object that already
        // has one.
        GetComponent<Text>()->SetText(fmt::format("{} coins", GetTime().FrameCount() * 7));
    }
};

// Each call makes a new material. Boxes meant to share one must share the returned pointer, as
// BuildWorld does with its four.
std::shared_ptr<Material> Colored(Color color) {
    auto material = std::make_shared<Material>();
    material->SetColor(Material::ColorProperty, color);
    return material;
}

// Both anchors are the same point, so the widget does not stretch with its parent and `size` is
// its whole size. The position counts from that point: anchor {0.5, 1} with {0, -70} lies 70 below
// the middle of the parent's top edge.
SceneObject& Widget(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    SceneObject& object = scene.CreateObject("Widget", &parent);
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Returns the image, not the object, so that callers can go on to set its fill; they reach the
// object through GetObject().
Image& Panel(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             Color color) {
    auto& image = Widget(scene, parent, anchor, position, size).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Label(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            const std::string& text, float fontSize) {
    auto& label = Widget(scene, parent, anchor, position, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(Colors::White);
    return label;
}

// With 0 boxes the loop does not run, but the fog, the camera, the empty field and the sparks are
// still there. The runs without boxes therefore include the cost of those.
void BuildWorld(Scene& scene, int boxes) {
    auto& look = scene.CreateObject("Look").AddComponent<RenderSettings>();
    look.SetFogEnabled(true);
    look.SetFogColor({0.6f, 0.7f, 0.8f, 1.0f});
    look.SetFogDensity(0.02f);
    SceneObject& camera = scene.CreateObject("Camera");
    camera.SetTag(std::string(Camera::MainCameraTag));
    camera.GetTransform().SetPosition({0.0f, 30.0f, -45.0f});
    camera.GetTransform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>();

    SceneObject& field = scene.CreateObject("Field");
    field.AddComponent<Turning>();
    // One mesh and four materials serve every box, so boxes of one colour differ only in their
    // transforms, which is what lets them be drawn as instances.
    const auto box = Primitives::Box({0.8f, 0.8f, 0.8f});
    const std::shared_ptr<Material> materials[] = {
        Colored({0.9f, 0.5f, 0.2f, 1}), Colored({0.3f, 0.5f, 0.9f, 1}),
        Colored({0.4f, 0.8f, 0.4f, 1}), Colored({0.8f, 0.8f, 0.8f, 1})};
    // Whole rows only, and used just to centre the field: 2,000 / 50 = 40. A count that is no
    // multiple of 50 still gets all its boxes, with the last row partly filled.
    const int rows = boxes / Columns;
    for (int i = 0; i < boxes; ++i) {
        const int row = i / Columns;
        const int column = i % Columns;
        SceneObject& piece = scene.CreateObject("Box", &field.GetTransform());
        // Centres the field on its parent, the point it turns about. Box 0 lies at x = (0 - 25) *
        // 1.2 = -30 and z = (0 - 20) * 1.2 = -24, box 1,999 at 28.8 and 22.8. The height of 0.4 is
        // half a box.
        piece.GetTransform().SetLocalPosition(
            {(column - Columns / 2) * 1.2f, 0.4f, (row - rows / 2) * 1.2f});
        // Row plus column makes diagonal stripes, so neighbours along a row or a column differ in
        // material: box 51, in row 1 and column 1, takes material 2.
        piece.AddComponent<MeshView>(box, materials[(row + column) % 4]);
    }
    ParticleSettings sparks;
    // At 120 a second, each living 1.5 s, the number of sparks settles near 180.
    sparks.rateOverTime = 120.0f;
    sparks.startLifetime = 1.5f;
    sparks.startSize = 0.4f;
    scene.CreateObject("Sparks").AddComponent<ParticleSystem>(sparks);
}

// A game screen's worth of widgets: a top bar with counters, a level bar, a cooldown dial, a
// faded info panel and a shop of six buttons with names and prices.
void BuildUi(Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.GetTransform();
    const glm::vec2 top{0.5f, 1.0f};
    const glm::vec2 bottom{0.5f, 0.0f};
    Panel(scene, canvas, top, {0, -70}, {1080, 140}, {0, 0, 0, 0.5f});
    // The counter goes on the label's own object because its Step looks for the Text there. The
    // text given here lasts only until the first Step.
    Label(scene, canvas, top, {-300, -70}, {400, 100}, "0 coins", 56)
        .GetObject()
        .AddComponent<Counter>();
    Label(scene, canvas, top, {300, -70}, {400, 100}, "Level 12", 56);
    Panel(scene, canvas, top, {0, -200}, {900, 40}, {0.2f, 0.2f, 0.2f, 1});
    // Covers the same rectangle as the dark panel made just before it. Filled to 0.6, it leaves
    // the dark track in view for the other 0.4.
    Image& fill = Panel(scene, canvas, top, {0, -200}, {900, 40}, {0.3f, 0.9f, 0.3f, 1});
    fill.SetFillAmount(0.6f);
    Image& dial = Panel(scene, canvas, top, {420, -320}, {140, 140}, {1, 0.8f, 0.2f, 1});
    dial.SetFillMethod(Image::FillMethod::Radial);
    dial.SetFillAmount(0.35f);
    SceneObject& slider = Widget(scene, canvas, top, {0, -300}, {600, 30});
    slider.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.1f, 1});
    auto& value = slider.AddComponent<Slider>();
    // Made with no width, at the left edge of the slider. The slider gets this rect as its fill
    // before it gets its value of 0.4.
    SceneObject& sliderFill = Widget(scene, slider.GetTransform(), {0, 0.5f}, {0, 0}, {0, 30});
    sliderFill.AddComponent<Image>().SetColor({0.9f, 0.3f, 0.3f, 1});
    value.SetFillRect(sliderFill.GetComponent<UiRect>());
    value.SetValue(0.4f);

    SceneObject& info = Widget(scene, canvas, {0.5f, 0.5f}, {0, 200}, {800, 360});
    // The labels below are children of this object, so that the group's alpha reaches them as well
    // as the panel's image.
    info.AddComponent<UiGroup>().SetAlpha(0.8f);
    info.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.2f, 1});
    Label(scene, info.GetTransform(), {0.5f, 1.0f}, {0, -50}, {760, 80}, "Wave 3 of 10", 60);
    for (int line = 0; line < 4; ++line) {
        Label(scene, info.GetTransform(), {0.5f, 1.0f}, {0, -120.0f - 55.0f * line}, {760, 50},
              fmt::format("Zombies left in lane {}: {}", line + 1, 10 + line), 40);
    }

    for (int i = 0; i < 6; ++i) {
        // A grid of three columns and two rows, by integer division: button 4 has i % 3 - 1 = 0
        // and i / 3 = 1, so it lies at {0, 160}. The steps of 340 and 220 leave gaps of 40 and 30
        // between buttons of 300 by 190.
        const glm::vec2 position{(i % 3 - 1) * 340.0f, 380.0f - (i / 3) * 220.0f};
        Image& button = Panel(scene, canvas, bottom, position, {300, 190}, {0.25f, 0.3f, 0.5f, 1});
        button.GetObject().AddComponent<Button>();
        Label(scene, button.GetTransform(), {0.5f, 0.5f}, {0, 30}, {280, 70},
              fmt::format("Turret {}", i + 1), 44);
        Label(scene, button.GetTransform(), {0.5f, 0.5f}, {0, -40}, {280, 60},
              fmt::format("{} coins", 100 * (i + 1)), 36);
    }
}

void BM_WindowFrame(benchmark::State& state) {
    // SharedScreen writes the reason only in the call that tried to open the window. Later runs
    // get a null screen and an untouched `error`, so they report this text.
    std::string error = "the window did not open before";
    bench::Screen* screen = bench::SharedScreen(error);
    if (screen == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared before the application, which is built on a reference to it, and so destroyed after
    // it.
    auto settings = SettingsStore::InMemory();
    Application application(*settings);
    const int boxes = static_cast<int>(state.range(0));
    const bool ui = state.range(1) != 0;
    application.Scenes().Register("bench", [boxes, ui](Scene& scene) {
        BuildWorld(scene, boxes);
        if (ui) BuildUi(scene);
    });
    application.Scenes().Load("bench");
    // The scene must be loaded by now, as the measuring starts with warm-up frames. fmt writes a
    // bool as a word, so the first run's picture is named "boxes-2000-ui-true".
    bench::MeasureWindowFrames(state, *screen, application,
                               fmt::format("boxes-{}-ui-{}", boxes, ui));
}
// The whole load first, then the world alone, the UI alone and an empty frame (clearing and
// showing the window), for where the time goes.
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"boxes", "ui"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
