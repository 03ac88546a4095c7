// Cost of one UI frame without drawing: the pointer handled (a press or a release every
// frame, each laying out and hit-testing the whole tree) and the draw list laid out once more,
// as the renderer would, over 200 widgets of which 20 are turned.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int Panels = 10;
constexpr int WidgetsPerPanel = 19;  // with the panels themselves, 200 widgets

UiRect& AddRect(Scene& scene, SceneObject& parent, glm::vec2 position, glm::vec2 size) {
    SceneObject& object = scene.CreateObject("Widget", &parent.GetTransform());
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

void BuildHud(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int p = 0; p < Panels; ++p) {
        UiRect& panel = AddRect(scene, canvas, {540, 100.0f + 180.0f * p}, {1000, 160});
        panel.GetObject().AddComponent<Image>();
        panel.GetObject().AddComponent<UiGroup>();
        for (int w = 0; w < WidgetsPerPanel; ++w) {
            UiRect& widget = AddRect(scene, panel.GetObject(), {50.0f * w + 25.0f, 80}, {48, 120});
            SceneObject& object = widget.GetObject();
            if (w % 3 == 0) {
                object.AddComponent<Text>().SetText("123");
            } else {
                object.AddComponent<Image>();
                object.AddComponent<Button>();
            }
            // Two turned widgets per panel: arrows and wheels.
            if (w == 4 || w == 11) {
                object.GetTransform().SetLocalRotation(
                    glm::angleAxis(glm::radians(25.0f + 10.0f * p), glm::vec3(0, 0, 1)));
            }
        }
    }
}

void BM_UiFrameOf200WidgetsWith20Turned(benchmark::State& state) {
    auto settings = SettingsStore::InMemory();
    Application application(*settings);
    application.Scenes().Register("hud", BuildHud);
    Scene& scene = application.Scenes().Load("hud");
    Input& input = application.GetInput();
    bool pressed = false;
    for (auto _ : state) {
        if (pressed) {
            input.Release();
        } else {
            input.PressAt({300, 640});
        }
        pressed = !pressed;
        application.RunFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(UiDrawOrder::Collect(scene).size());
    }
}
BENCHMARK(BM_UiFrameOf200WidgetsWith20Turned)->Unit(benchmark::kMicrosecond);

}  // namespace
