/*
 * Builds the whole train scene in code from a loaded TrainContent. Helpers create the windows,
 * lights, train, cameras and level generation, and BuildTrainScene calls them in a fixed order,
 * registering the services with the installer as they appear. Objects made early are handed on to
 * later steps as references or pointers: the train to the slots and the camera, the windows to the
 * shop and the tutorial. The registered scene callback loads the content and builds from it each
 * time it runs.
 */
#include "train/authoring/TrainSceneBuilder.h"

#include "engine/anim/AnimatorCulling.h"
#include "engine/build/Parts.h"
#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelGeneration.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Resources/ServicesInstaller.h"
#include "train/Root/FogSettings.h"
#include "train/SDK/AnalyticsEvents.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/UI/Buttons/StartButton.h"
#include "train/UI/Displays/LevelDescription.h"
#include "train/UI/Windows/WindowsManager.h"
#include "train/UI/Displays/ZombieTable.h"
#include "train/Units/ZombieManager.h"
#include "train/VibrationManager.h"
#include "train/Weapons/WeaponManager.h"
#include "train/authoring/BattleSceneBuilder.h"
#include "train/authoring/ChunkTemplates.h"
#include "train/authoring/FlowSceneBuilder.h"
#include "train/authoring/ShopSceneBuilder.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainLayers.h"
#include "train/authoring/TutorialSceneBuilder.h"

namespace Scripts::authoring {

namespace {

using engine::Color;
using engine::SceneObject;
namespace build = engine::build;

const Color Ink{0.12f, 0.12f, 0.16f, 1.0f};
const Color StartGreen{0.2f, 0.66f, 0.32f, 1.0f};
const Color TrainRed{0.78f, 0.2f, 0.16f, 1.0f};
const Color Steel{0.3f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec2 StartButtonSize{560.0f, 190.0f};

// A window's title, centred across the canvas at `height` above its middle.
engine::Text& Title(SceneObject& window, const char* name, std::string text, float height,
                    float fontSize) {
    // The box is 1.6 times as high as the font size: a 110 title gets a box 1000 wide and 176
    // high.
    return build::Label(window, name, std::move(text), {0.0f, height}, {1000.0f, fontSize * 1.6f},
                        {fontSize, Ink});
}

// What BuildWindows leaves for the later steps of BuildTrainScene. The pointers own nothing; the
// objects belong to the scene.
struct Windows {
    engine::Canvas* canvas;
    engine::UiGroup* prepare;
    engine::UiGroup* game;
    engine::UiGroup* results;
    engine::Text* levelText;
    SceneObject* startButton;
    UI::Displays::ZombieTable* levelZombies;
    UI::Displays::ZombieTable* battleZombies;
};

// The canvas with the three windows and the loading cover above them.
Windows BuildWindows(engine::Scene& scene, Resources::ServicesInstaller& installer) {
    SceneObject& canvas = build::CanvasObject(scene);
    engine::UiGroup& prepare = build::FullScreenGroup(canvas, "PrepareWindow");
    engine::Text& levelText = Title(prepare.GetObject(), "LevelText", "Level", 640.0f, 110.0f);
    // The label's size follows the button's height: 190 * 0.45 gives 85.5. Only the plain button
    // is made here; BuildTrainScene adds the StartButton component to the same object.
    engine::Button& start =
        build::TextButton(prepare.GetObject(), "StartButton", "Start", {0.0f, -640.0f},
                          StartButtonSize, {StartGreen, StartButtonSize.y * 0.45f});
    UI::Displays::ZombieTable& levelZombies =
        BuildZombieTable(prepare.GetObject(), "LevelZombieTable", {0.0f, 480.0f});
    engine::UiGroup& game = build::FullScreenGroup(canvas, "GameWindow");
    UI::Displays::ZombieTable& battleZombies =
        BuildZombieTable(game.GetObject(), "ZombieTable", {0.0f, 780.0f});
    BuildWaveMessage(game.GetObject());
    engine::UiGroup& results = build::FullScreenGroup(canvas, "ResultsWindow");
    // All three windows start fully transparent. The cover is created after this loop and is not
    // touched by it.
    for (engine::UiGroup* window : {&prepare, &game, &results}) window->SetAlpha(0.0f);

    engine::UiGroup& cover = build::FullScreenGroup(canvas, "LoadingScreen");
    cover.GetObject().AddComponent<engine::Image>().SetColor(Ink);
    // The cover spans the whole canvas, so it must neither react to the pointer nor block it, or
    // the buttons beneath would get no presses.
    cover.SetInteractable(false);
    cover.SetBlocksPointer(false);

    installer.Register(
        scene.CreateObject("WindowsManager")
            .AddComponent<UI::Windows::WindowsManager>(
                UI::Windows::WindowsManager::Links{{&prepare, &game, &results}, &cover}));
    // Filled by position, so the order must match the members of Windows. The three groups share
    // one type, as do the two zombie tables, so swapping two of them would still compile.
    return {canvas.GetComponent<engine::Canvas>(), &prepare, &game, &results, &levelText,
            &start.GetObject(), &levelZombies, &battleZombies};
}

// Makes one child per location, in the order of LevelLocation, each with that location's fog. All
// of them start inactive, and the parent is handed to LevelGeneration through its links. The array
// of names needs an entry for every location.
SceneObject& BuildLights(engine::Scene& scene, const TrainContent& content) {
    SceneObject& lights = scene.CreateObject("Lights");
    const char* names[] = {"WastelandLights", "MetropolisLights"};
    for (int i = 0; i < Levels::LevelLocationCount; ++i) {
        SceneObject& setUp = scene.CreateObject(names[i], &lights.GetTransform());
        setUp.AddComponent<FogSettings>(content.locations[static_cast<size_t>(i)].fog);
        setUp.SetActive(false);
    }
    return lights;
}

// The object's origin is at the middle of the train's underside, and the heights of the collider
// and the visible parts are measured up from there, as shares of the body's size. A change of size
// in the content therefore rescales both together.
Train::Train& BuildTrain(engine::Scene& scene, const TrainContent& content) {
    const glm::vec3 size = content.trainBody.size;
    SceneObject& object = build::Marker(scene, "Train", content.layout.trainStart);
    object.SetLayer(TrainLayers::Train);
    object.AddComponent<Train::ChunkMovement>();
    engine::Transform& climbingHeight =
        build::Marker(scene, "ClimbingHeight", {}, &object.GetTransform()).GetTransform();
    // A local position, so the point turrets climb to rides along with the train.
    climbingHeight.SetLocalPosition({0.0f, content.trainBody.climbingHeight, 0.0f});
    auto& train =
        object.AddComponent<Train::Train>(content.train, Train::Train::Links{&climbingHeight});

    auto& body = object.AddComponent<engine::BoxCollider>();
    body.SetSize(size);
    // Raised by half its height so that the box stands on the origin: with a height of 4 the
    // centre is at 2 and the box spans 0 to 4.
    body.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    // Kinematic, so neither gravity nor contacts push the train; it moves only where code puts it.
    object.AddComponent<engine::RigidBody>().SetKinematic(true);

    // Shares of the collider's height: the body is 0.6 high around 0.45, so it spans 0.15 to 0.75.
    // The cabin is 0.5 high around 0.95, from 0.70 to 1.20, so it sinks slightly into the body and
    // rises above the collider. The cabin sits towards -Z, the rear, and the chimney towards +Z,
    // the front.
    build::Part(object, "Body", engine::Primitives::Box(size * glm::vec3(1.0f, 0.6f, 1.0f)),
                engine::Material::Colored("Paint", TrainRed), {0.0f, size.y * 0.45f, 0.0f});
    build::Part(object, "Cabin",
                engine::Primitives::Box({size.x * 0.9f, size.y * 0.5f, size.z * 0.3f}),
                engine::Material::Colored("Cabin", Steel), {0.0f, size.y * 0.95f, -size.z * 0.3f});
    build::Part(object, "Chimney", engine::Primitives::Cylinder(size.x * 0.15f, size.y * 0.5f),
                engine::Material::Colored("Chimney", Ink), {0.0f, size.y * 0.95f, size.z * 0.32f});
    return train;
}

// Makes two objects: the real camera with its rig, and a virtual camera that follows and looks at
// the train with the menu's offsets. Only the real one is returned.
engine::Camera& BuildCamera(engine::Scene& scene, SceneObject& train,
                            const CameraPlacement& menu) {
    SceneObject& camera = scene.CreateObject("MainCamera");
    camera.SetTag(std::string(engine::Camera::MainCameraTag));
    auto& view = camera.AddComponent<engine::Camera>();
    view.SetFieldOfView(60.0f);
    camera.AddComponent<engine::CameraRig>();
    // BuildTrainScene looks this object up by its name for the level flow, so the name must be the
    // same in both places.
    auto& follow = scene.CreateObject("MenuCamera").AddComponent<engine::VirtualCamera>();
    // The offset is in the train's own frame, so the view swings round with the train when it
    // turns.
    follow.SetFollow(&train, menu.followOffset, engine::VirtualCamera::OffsetSpace::Target);
    follow.SetLookAt(&train, menu.lookAtOffset);
    return view;
}

Levels::LevelGeneration& BuildLevelGeneration(engine::Scene& scene, const TrainContent& content) {
    Levels::LevelGeneration::Settings settings;
    // Chunks are stored under the same index as their location, so the order of content.locations
    // carries over.
    for (size_t i = 0; i < content.locations.size(); ++i)
        settings.chunks[i] = MakeLocationChunks(content.locations[i]);
    SceneObject& object = scene.CreateObject("LevelGeneration");
    // Filled by position: the lights, then the two track positions. The last two have the same
    // type, so swapping them would still compile.
    const Levels::LevelGeneration::Links links{
        &BuildLights(scene, content),
        &build::Marker(scene, "PositionOne", content.layout.positionOne).GetTransform(),
        &build::Marker(scene, "PositionTwo", content.layout.positionTwo).GetTransform()};
    return object.AddComponent<Levels::LevelGeneration>(std::move(settings), links);
}

}  // namespace

void BuildTrainScene(engine::Scene& scene, const TrainContent& content) {
    // The installer comes first: its bindings must exist when the others are injected.
    auto& installer =
        scene.CreateObject("ServicesInstaller").AddComponent<Resources::ServicesInstaller>();

    // Both services are dereferenced right away for the installer, so BuildBattleServices must
    // fill both pointers.
    const BattleServices battle = BuildBattleServices(scene, content.battle);
    installer.Register(*battle.weaponManager);
    installer.Register(*battle.vibrationManager);

    auto& render = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    render.SetFogEnabled(true);
    render.SetFogMode(engine::FogMode::Linear);
    // Linear fog: clear up to 40, full from 140, and half-way at 90, since (90 - 40) / (140 - 40)
    // = 0.5. These distances hold for every location, while the colour is read per location.
    render.SetFogDistances(40.0f, 140.0f);

    installer.Register(scene.CreateObject("GameStateManager")
                           .AddComponent<Game_States::GameStateManager>(content.gameState));

    // The wallet loads the balance before the shop's buttons judge it.
    installer.Register(
        scene.CreateObject("MoneyWallet").AddComponent<Money_Logic::MoneyWallet>(content.wallet));

    // The windows, and with them the level title, start before the level manager loads the
    // level, so the title hears OnLevelLoaded.
    const Windows windows = BuildWindows(scene, installer);
    // Added here and not in BuildWindows, which only lays out the widgets.
    windows.startButton->AddComponent<UI::Buttons::StartButton>();
    windows.levelText->GetObject().AddComponent<UI::Displays::LevelDescription>(
        UI::Displays::LevelDescription::Links{windows.levelText, windows.levelZombies});

    installer.Register(BuildLevelGeneration(scene, content));

    // The train before the zombie manager: on AttackStarted the manager copies the speed that
    // the train's own handler has just set.
    Train::Train& train = installer.Register(BuildTrain(scene, content));
    // The slots are built on the train's object, so the train has to exist first.
    BuildSlots(scene, train.GetObject(), content.shop, installer);
    installer.Register(BuildZombieManager(scene, content, *windows.battleZombies));
    // Must follow the train, which the menu camera is aimed at, and precede BuildLevelFlow, which
    // gets that camera by name.
    engine::Camera& camera = BuildCamera(scene, train.GetObject(), content.flow.menuCamera);
    // The zombies' animators pose only the figures this camera shows.
    installer.Register(camera.GetObject().AddComponent<engine::AnimatorCulling>());
    BuildDrag(scene, camera, content.shop, installer);
    BuildMoneyBar(scene, *windows.canvas, camera, content.shop, installer);
    // The returned shop is kept for the tutorial, which places its pointers beside the shop's
    // buttons.
    const Shop shop = BuildShop(scene, windows.prepare->GetObject(), content.shop, installer);

    installer.Register(scene.CreateObject("LevelManager")
                           .AddComponent<Levels::LevelManager>(content.levelManager));
    // After the level manager: the progress bar reads the level's total zombie health when it
    // starts, and hears the level loaded through a subscription made at creation.
    BuildLevelFlow(scene,
                   {&windows.game->GetObject(), &windows.results->GetObject(), &train.GetObject(),
                    scene.FindByName("MenuCamera")},
                   content.flow, installer);
    // Last on the canvas but for the loading cover, so its hints and pointers are over the rest.
    BuildTutorial(scene, *windows.canvas, shop, *windows.startButton->GetComponent<engine::Button>(),
                  installer);
    scene.CreateObject("AnalyticsEvents").AddComponent<SDK::AnalyticsEvents>();
}

// The callback owns the directory and the extra builder, moved into it, so the caller's copies
// need not outlive this call.
void RegisterTrainScene(engine::SceneManager& scenes, std::filesystem::path contentDirectory,
                        std::function<void(engine::Scene&)> alsoBuild) {
    scenes.Register(TrainSceneName, [directory = std::move(contentDirectory),
                                     alsoBuild = std::move(alsoBuild)](engine::Scene& scene) {
        // The content is loaded before the builder is entered, so a content error leaves no object
        // of the game behind in the scene. It is a temporary that dies at the end of this
        // statement: components must copy the settings they keep, never hold references to them.
        BuildTrainScene(scene, LoadTrainContent(directory));
        // By default the function is empty, and calling an empty std::function would throw.
        if (alsoBuild) alsoBuild(scene);
    });
}

}  // namespace Scripts::authoring
