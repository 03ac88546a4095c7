#include "train/authoring/TrainSceneBuilder.h"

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
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainLayers.h"
#include "train/authoring/UiBuilding.h"

namespace Scripts::authoring {

namespace {

using engine::Color;
using engine::SceneObject;

const Color Ink{0.12f, 0.12f, 0.16f, 1.0f};
const Color StartGreen{0.2f, 0.66f, 0.32f, 1.0f};
const Color TrainRed{0.78f, 0.2f, 0.16f, 1.0f};
const Color Steel{0.3f, 0.32f, 0.36f, 1.0f};

SceneObject& Part(SceneObject& parent, const char* name, std::shared_ptr<const engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, glm::vec3 localPosition) {
    SceneObject& part = parent.GetScene().CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(localPosition);
    part.AddComponent<engine::MeshView>(std::move(mesh), std::move(material));
    return part;
}

SceneObject& Marker(engine::Scene& scene, const char* name, glm::vec3 position,
                    engine::Transform* parent = nullptr) {
    SceneObject& marker = scene.CreateObject(name, parent);
    marker.GetTransform().SetPosition(position);
    return marker;
}

struct Windows {
    UI::Windows::WindowsManager* manager;
    engine::Text* levelText;
    SceneObject* startButton;
    UI::Displays::ZombieTable* levelZombies;
    UI::Displays::ZombieTable* battleZombies;
};

// The canvas with the three windows and the loading cover above them.
Windows BuildWindows(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::UiGroup& prepare = FullScreenGroup(canvas, "PrepareWindow");
    engine::Text& levelText =
        Label(prepare.GetObject(), "LevelText", "Level", {0.0f, 640.0f}, 110.0f, Ink);
    engine::Button& start = TextButton(prepare.GetObject(), "StartButton", "Start", {0.0f, -640.0f},
                                       {560.0f, 190.0f}, StartGreen);
    UI::Displays::ZombieTable& levelZombies =
        BuildZombieTable(prepare.GetObject(), "LevelZombieTable", {0.0f, 480.0f});
    engine::UiGroup& game = FullScreenGroup(canvas, "GameWindow");
    UI::Displays::ZombieTable& battleZombies =
        BuildZombieTable(game.GetObject(), "ZombieTable", {0.0f, 780.0f});
    BuildWaveMessage(game.GetObject());
    engine::UiGroup& results = FullScreenGroup(canvas, "ResultsWindow");
    Label(results.GetObject(), "ResultsText", "Results", {0.0f, 200.0f}, 110.0f, Ink);
    for (engine::UiGroup* window : {&prepare, &game, &results}) window->SetAlpha(0.0f);

    engine::UiGroup& cover = FullScreenGroup(canvas, "LoadingScreen");
    cover.GetObject().AddComponent<engine::Image>().SetColor(Ink);
    cover.SetInteractable(false);
    cover.SetBlocksPointer(false);

    auto& manager =
        scene.CreateObject("WindowsManager").AddComponent<UI::Windows::WindowsManager>();
    manager.windows = {&prepare, &game, &results};
    manager.loadingScreen = &cover;
    return {&manager, &levelText, &start.GetObject(), &levelZombies, &battleZombies};
}

SceneObject& BuildLights(engine::Scene& scene, const TrainContent& content) {
    SceneObject& lights = scene.CreateObject("Lights");
    const char* names[] = {"WastelandLights", "MetropolisLights"};
    for (int i = 0; i < Levels::LevelLocationCount; ++i) {
        SceneObject& setUp = scene.CreateObject(names[i], &lights.GetTransform());
        setUp.AddComponent<FogSettings>().fogColor =
            content.locations[static_cast<size_t>(i)].fogColor;
        setUp.SetActive(false);
    }
    return lights;
}

Train::Train& BuildTrain(engine::Scene& scene, const TrainContent& content) {
    const TrainSettings& settings = content.train;
    SceneObject& object = Marker(scene, "Train", content.layout.trainStart);
    object.SetLayer(TrainLayers::Train);
    object.AddComponent<Train::ChunkMovement>();
    auto& train = object.AddComponent<Train::Train>();
    train.health = settings.health;
    train.speedForDistance = settings.speedForDistance;
    train.menuSpeed = settings.menuSpeed;
    train.gameSpeed = settings.gameSpeed;
    train.climbingHeight =
        &Marker(scene, "ClimbingHeight", {}, &object.GetTransform()).GetTransform();
    train.climbingHeight->SetLocalPosition({0.0f, settings.climbingHeight, 0.0f});

    auto& body = object.AddComponent<engine::BoxCollider>();
    body.SetSize(settings.size);
    body.SetCenter({0.0f, settings.size.y * 0.5f, 0.0f});
    object.AddComponent<engine::RigidBody>().SetKinematic(true);

    const glm::vec3 size = settings.size;
    Part(object, "Body", engine::Primitives::Box(size * glm::vec3(1.0f, 0.6f, 1.0f)),
         engine::Material::Colored("Paint", TrainRed), {0.0f, size.y * 0.45f, 0.0f});
    Part(object, "Cabin", engine::Primitives::Box({size.x * 0.9f, size.y * 0.5f, size.z * 0.3f}),
         engine::Material::Colored("Cabin", Steel), {0.0f, size.y * 0.95f, -size.z * 0.3f});
    Part(object, "Chimney", engine::Primitives::Cylinder(size.x * 0.15f, size.y * 0.5f),
         engine::Material::Colored("Chimney", Ink), {0.0f, size.y * 0.95f, size.z * 0.32f});
    return train;
}

void BuildCamera(engine::Scene& scene, SceneObject& train) {
    SceneObject& camera = scene.CreateObject("MainCamera");
    camera.SetTag(std::string(engine::Camera::MainCameraTag));
    camera.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
    camera.AddComponent<engine::CameraRig>();
    auto& follow = scene.CreateObject("MenuCamera").AddComponent<engine::VirtualCamera>();
    // High behind the train, so that the zombie group a chunk behind is in view too.
    follow.SetFollow(&train, {0.0f, 26.0f, -44.0f}, engine::VirtualCamera::OffsetSpace::Target);
    follow.SetLookAt(&train, {0.0f, 0.0f, -18.0f});
}

}  // namespace

void BuildTrainScene(engine::Scene& scene, const TrainContent& content) {
    // The installer comes first: its bindings must exist when the others are injected.
    auto& installer =
        scene.CreateObject("ServicesInstaller").AddComponent<Resources::ServicesInstaller>();

    const BattleServices battle = BuildBattleServices(scene, content.battle);

    auto& render = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    render.SetFogEnabled(true);
    render.SetFogMode(engine::FogMode::Linear);
    render.SetFogDistances(40.0f, 140.0f);

    auto& gameState =
        scene.CreateObject("GameStateManager").AddComponent<Game_States::GameStateManager>();
    gameState.failDelay = content.failDelay;
    gameState.victoryDelay = content.victoryDelay;

    // The windows, and with them the level title, start before the level manager loads the
    // level, so the title hears OnLevelLoaded.
    const Windows windows = BuildWindows(scene);
    windows.startButton->AddComponent<UI::Buttons::StartButton>();
    auto& description =
        windows.levelText->GetObject().AddComponent<UI::Displays::LevelDescription>();
    description.levelText = windows.levelText;
    description.zombieTable = windows.levelZombies;

    auto& generation =
        scene.CreateObject("LevelGeneration").AddComponent<Levels::LevelGeneration>();
    generation.lightParent = &BuildLights(scene, content);
    for (size_t i = 0; i < content.locations.size(); ++i)
        generation.chunks[i] = MakeLocationChunks(content.locations[i]);
    generation.positionOne =
        &Marker(scene, "PositionOne", content.layout.positionOne).GetTransform();
    generation.positionTwo =
        &Marker(scene, "PositionTwo", content.layout.positionTwo).GetTransform();

    // The train before the zombie manager: on AttackStarted the manager copies the speed that
    // the train's own handler has just set.
    Train::Train& train = BuildTrain(scene, content);
    BuildFixedTurrets(train.GetObject(), content.battle);
    Units::ZombieManager& zombieManager =
        BuildZombieManager(scene, content, *windows.battleZombies);
    BuildCamera(scene, train.GetObject());

    auto& levelManager = scene.CreateObject("LevelManager").AddComponent<Levels::LevelManager>();
    levelManager.levels = content.levels;
    auto& wallet = scene.CreateObject("MoneyWallet").AddComponent<Money_Logic::MoneyWallet>();
    wallet.moneyCount = content.startingMoney;

    installer.moneyWallet = &wallet;
    installer.windowsManager = windows.manager;
    installer.zombieManager = &zombieManager;
    installer.gameStateManager = &gameState;
    installer.levelManager = &levelManager;
    installer.train = &train;
    installer.levelGeneration = &generation;
    installer.weaponManager = battle.weaponManager;
    installer.vibrationManager = battle.vibrationManager;
}

void RegisterTrainScene(engine::SceneManager& scenes, std::filesystem::path contentDirectory,
                        std::function<void(engine::Scene&)> alsoBuild) {
    scenes.Register(TrainSceneName, [directory = std::move(contentDirectory),
                                     alsoBuild = std::move(alsoBuild)](engine::Scene& scene) {
        BuildTrainScene(scene, LoadTrainContent(directory));
        if (alsoBuild) alsoBuild(scene);
    });
}

}  // namespace Scripts::authoring
