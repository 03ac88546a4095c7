/*
 * Fills a scene with a slowly turning row of boxes in the game's colour, then lays a title, a
 * notice and a way back over it. The stage is built first and needs nothing from the canvas; the
 * two share only the game entry. Nothing here runs per frame: the turntable and the particle
 * system move by themselves, and the back button's handler asks the scene manager for the
 * launcher.
 */
#include "app/launcher/PlaceholderScene.h"

#include "app/launcher/GameEntry.h"
#include "app/launcher/Turntable.h"
#include "engine/build/Parts.h"
#include "engine/build/Widgets.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"

#include <memory>
#include <string>

namespace app {
namespace {

constexpr engine::Color Sky{0.62f, 0.74f, 0.86f, 1.0f};
constexpr engine::Color Ground{0.42f, 0.56f, 0.36f, 1.0f};
constexpr engine::Color TitleColor{0.08f, 0.10f, 0.18f, 1.0f};
constexpr engine::Color BackColor{0.20f, 0.24f, 0.34f, 1.0f};
constexpr int Pieces = 7;
// One full turn takes 360 / 20 = 18 seconds.
constexpr float TurnDegreesPerSecond = 20.0f;

void BuildStage(engine::Scene& scene, const GameEntry& game) {
    auto& look = scene.CreateObject("Look").AddComponent<engine::RenderSettings>();
    look.SetFogEnabled(true);
    look.SetFogMode(engine::FogMode::Linear);
    // The camera stands at z = -13, so the stage at z = 2 is just inside the fog. The ground's far
    // edge, at z = 40, is 53 units off and past the 45 where the fog is full, so it doesn't show
    // as a hard line.
    look.SetFogDistances(12.0f, 45.0f);
    look.SetFogColor(Sky);

    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    // The tag marks this camera as the scene's main one, whatever the object is called.
    camera.SetTag(std::string(engine::Camera::MainCameraTag));
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraRig>();
    engine::SceneObject& view = scene.CreateObject("Stage View");
    view.GetTransform().SetPosition({0.0f, 6.0f, -13.0f});
    view.GetTransform().SetEulerAngles({22.0f, 0.0f, 0.0f});
    view.AddComponent<engine::VirtualCamera>();

    scene.CreateObject("Ground").AddComponent<engine::MeshView>(
        engine::Primitives::Plane({80.0f, 80.0f}), engine::Material::Colored("Ground", Ground));

    // One shared mesh and material for every piece, so they go in one instanced draw.
    engine::SceneObject& stage = scene.CreateObject("Stage");
    stage.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    stage.AddComponent<Turntable>(TurnDegreesPerSecond);
    const auto piece = engine::Primitives::Box({1.2f, 1.2f, 1.2f});
    const auto material = engine::Material::Colored(std::string(game.title), game.color);
    for (int i = 0; i < Pieces; ++i) {
        // The heights repeat in threes as 0.6, 1.1 and 1.6, rising with the scale set below so
        // that the boxes stand on the ground. For i = 2 the box is 1.2 * 2.6 = 3.12 high, so its
        // base is at 1.6 - 1.56 = 0.04. Change one formula and the other must follow.
        const float height = 0.6f + 0.5f * static_cast<float>(i % 3);
        engine::SceneObject& box = engine::build::Part(
            stage, "Piece", piece, material,
            {(static_cast<float>(i) - (Pieces - 1) * 0.5f) * 1.6f, height, 0.0f});
        box.GetTransform().SetLocalScale({1.0f, 1.0f + static_cast<float>(i % 3) * 0.8f, 1.0f});
    }

    engine::ParticleSettings sparks;
    sparks.startColor = game.color;
    sparks.startSize = 0.35f;
    sparks.startSpeed = 3.0f;
    sparks.startLifetime = 1.6f;
    // With a lifetime of 1.6 seconds, about 25 * 1.6 = 40 sparks are alive at once.
    sparks.rateOverTime = 25.0f;
    sparks.gravityModifier = 0.3f;
    engine::SceneObject& fountain = scene.CreateObject("Sparks", &stage.GetTransform());
    fountain.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    // A quarter turn about x points the emitter's forward axis straight up. It sits on the stage's
    // own axis, so the turning doesn't carry it round.
    fountain.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    fountain.AddComponent<engine::ParticleSystem>(sparks);
}

}  // namespace

void BuildPlaceholderScene(engine::Scene& scene, const GameEntry& game) {
    engine::SceneManager& scenes = scene.GetContainer().Resolve<engine::Application>().Scenes();
    BuildStage(scene, game);
    engine::SceneObject& canvas = engine::build::CanvasObject(scene);
    engine::build::Label(canvas, "Label", std::string(game.title), {0.0f, 720.0f},
                         {1000.0f, 160.0f}, {110.0f, TitleColor});
    engine::build::Label(canvas, "Label", "Coming soon", {0.0f, 590.0f}, {1000.0f, 90.0f},
                         {60.0f, TitleColor});
    engine::Button& back =
        engine::build::TextButton(canvas, "BackButton", "Back", {0.0f, -760.0f}, {560.0f, 200.0f},
                                  {BackColor, MenuButtonFontSize, true});
    // The manager is captured by reference, which holds because it belongs to the application and
    // not to this scene.
    back.Clicked.Subscribe(back, [&scenes] { scenes.LoadAtEndOfFrame(LauncherScene); });
}

}  // namespace app
