/*
 * Builds the canvas and links it to the managers in both directions: buttons and drags call
 * manager methods, while managers receive pointers to the panels, bars, labels and icons they work
 * with. BuildInterface creates the parts from back to front, with the touch area first and the
 * loading overlay last. The panel builders return their root object, which goes into
 * UIController's fields. Callbacks and fields hold plain pointers or references, so the managers
 * must outlive the widgets that call them.
 */
#include "castle/authoring/CastleInterface.h"

#include "castle/BooleanManager.h"
#include "castle/DataManager.h"
#include "castle/GameManager.h"
#include "castle/LoadingScreen.h"
#include "castle/ManagerMouseClick.h"
#include "castle/SceneContract.h"
#include "castle/UICamnvas.h"
#include "castle/UIController.h"
#include "castle/authoring/CastleMetaPanels.h"
#include "castle/authoring/CastleUi.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"

#include <memory>

namespace castle::authoring {

namespace {

using engine::SceneObject;

constexpr engine::Color Ink{0.1f, 0.1f, 0.16f, 1.0f};
constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Play{0.22f, 0.7f, 0.3f, 1.0f};
constexpr engine::Color Menu{0.28f, 0.34f, 0.5f, 1.0f};
constexpr engine::Color Fight{0.85f, 0.25f, 0.15f, 1.0f};
constexpr engine::Color Ours{0.25f, 0.55f, 1.0f, 1.0f};
constexpr engine::Color Theirs{0.95f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};
// Alpha is zero, so an image in this colour is there without being seen.
constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color Gold{1.0f, 0.82f, 0.1f, 1.0f};
constexpr engine::Color Dusk{0.36f, 0.22f, 0.14f, 1.0f};

// The button is passed as its own subscriber, so callers supply nothing but the action.
void OnClick(engine::Button& button, std::function<void()> action) {
    button.Clicked.Subscribe(button, std::move(action));
}

engine::Image& Bar(SceneObject& parent, std::string_view name, glm::vec2 position,
                   engine::Color color) {
    // Created before the bar so that it lies behind it, and larger by 20 by 16, which leaves a
    // border of 10 at the sides and 8 above and below.
    Panel(parent, std::string(name) + "Back", position, {820.0f, 56.0f}, Ink);
    engine::Image& bar = Panel(parent, name, position, {800.0f, 40.0f}, color);
    // Lets the amount be shown as the visible share of the width; only this front image is
    // returned, as the back never changes.
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    return bar;
}

// The full-screen control under every button: drags steer the hero and place followers.
void BuildTouchArea(SceneObject& gameplay, SceneObject& managers) {
    SceneObject& area = Cover(gameplay, "TouchArea");
    // Covers the screen for the pointer without hiding the scene behind it.
    area.AddComponent<engine::Image>().SetColor(Clear);
    auto& trigger = area.AddComponent<engine::PointerTrigger>();
    // The managers object must already carry ManagerMouseClick when the interface is built,
    // because the callbacks below use this pointer unchecked.
    auto* mouse = managers.GetComponent<ManagerMouseClick>();
    // The point from the event is dropped in all three callbacks; ManagerMouseClick is told only
    // that a press, drag or release took place.
    trigger.PointerDown.Subscribe(trigger, [mouse](glm::vec2) { mouse->PointerDown(); });
    trigger.Dragged.Subscribe(trigger, [mouse](glm::vec2) { mouse->DrageMove(); });
    trigger.PointerUp.Subscribe(trigger, [mouse](glm::vec2) { mouse->PointerUp(); });
}

SceneObject& BuildHomePanel(SceneObject& gameplay, GameManager& game) {
    // Left active, unlike the run and battle panels, so this is the panel that shows first.
    SceneObject& home = Cover(gameplay, "HomePanelGame");
    Caption(home, "Title", "CASTLE BATTLE", {0.0f, 420.0f}, 110.0f, Ink);
    OnClick(Press(home, SceneContract::StartButton, "TAP TO PLAY", {0.0f, -600.0f},
                  {640.0f, 200.0f}, Play),
            [&game] { game.StartGame(); });
    OnClick(Press(home, SceneContract::SettingsButton, "SETTINGS", {330.0f, 700.0f},
                  {340.0f, 110.0f}, Menu),
            [&game] { game.OpenSettings(); });
    OnClick(
        Press(home, SceneContract::SpinButton, "SPIN", {-330.0f, 700.0f}, {340.0f, 110.0f}, Menu),
        [&game] { game.OpenSpin(); });
    return home;
}

SceneObject& BuildRunPanel(SceneObject& gameplay) {
    SceneObject& run = Cover(gameplay, "StartGamePanel");
    Caption(run, "Hint", "Drag to steer", {0.0f, -800.0f}, 60.0f, Ink);
    // The source sits on the panel itself, so with play on enable the looping tone starts when the
    // panel is shown.
    auto& music = run.AddComponent<engine::AudioSource>();
    music.SetClip(std::make_shared<engine::AudioClip>(engine::AudioClip::Tone(
        "Menu", engine::Waveform::Sine, 262.0f, 330.0f, 2.0f, {0.05f, 1.0f, 0.3f})));
    music.SetLoop(true);
    music.SetPlayOnEnable(true);
    // Switched off last, once its contents are complete; the panel waits here until it is
    // activated.
    run.SetActive(false);
    return run;
}

SceneObject& BuildBattlePanel(SceneObject& gameplay, const InterfaceOwners& owners) {
    SceneObject& battle = Cover(gameplay, "BattlePanel");
    Caption(battle, "OurLabel", "ARMY", {-470.0f, 640.0f}, 44.0f, Ink);
    // The flags manager keeps pointers to both bars, so it can change their fill without searching
    // the canvas.
    owners.flags->BarOur = &Bar(battle, "BarOur", {60.0f, 640.0f}, Ours);
    Caption(battle, "EnemyLabel", "CASTLE", {-470.0f, 560.0f}, 44.0f, Ink);
    owners.flags->BarEnemy = &Bar(battle, "BarEnemy", {60.0f, 560.0f}, Theirs);
    // The three buttons get a layer of their own inside the panel, so they can be hidden together
    // while the bars and labels stay.
    SceneObject& controls = Cover(battle, SceneContract::ControlPanel);
    // Copied out so that the callbacks hold the manager's pointer and not a reference to owners,
    // which need not outlive this call.
    BooleanManager* flags = owners.flags;
    OnClick(Press(controls, SceneContract::SpawnNormalButton, "+ SWORD", {-280.0f, -760.0f},
                  {400.0f, 150.0f}, Menu),
            [flags] { flags->SpawnNormal(); });
    OnClick(Press(controls, SceneContract::SpawnWeaponButton, "+ GUN", {280.0f, -760.0f},
                  {400.0f, 150.0f}, Menu),
            [flags] { flags->SpawnWeapons(); });
    GameManager* game = owners.game;
    OnClick(Press(controls, SceneContract::FightButton, "FIGHT", {0.0f, -560.0f}, {560.0f, 170.0f},
                  Fight),
            [game] { game->StartFight(); });
    battle.SetActive(false);
    return battle;
}

void BuildKeys(SceneObject& gameplay, const InterfaceOwners& owners) {
    SceneObject& key = Area(gameplay, "GameKey", {380.0f, 450.0f}, {260.0f, 90.0f});
    key.AddComponent<engine::Image>().SetColor(Shade);
    // The idle state loops and comes first; the other runs for half a second without looping,
    // under the name fixed in SceneContract. Both have empty lists at the end.
    key.AddComponent<engine::Animator>(std::vector<engine::AnimatorState>{
        {"KeyIdle", 1.0f, true, {}, {}},
        {std::string(SceneContract::KeyMoveBackReverse), 0.5f, false, {}, {}}});
    // Icons 60 wide at steps of 80 leave gaps of 20 and span -110 to 110, inside the area's 260.
    // Each one starts hidden and is switched on by itself.
    const auto icon = [&](std::string_view name, float x) {
        SceneObject& object = Panel(key, name, {x, 0.0f}, {60.0f, 60.0f}, Gold).GetObject();
        object.SetActive(false);
        return &object;
    };
    owners.keys->KeyOne = icon("KeyOne", -80.0f);
    owners.keys->KeyTwo = icon("KeyTwo", 0.0f);
    owners.keys->KeyThree = icon("KeyThree", 80.0f);
    // The holder is hidden as well, so a key icon is seen only when both it and GameKey are
    // active.
    key.SetActive(false);
    owners.game->GameKey = &key;
    // A child of the gameplay layer and not of GameKey, so it can be shown while the key holder is
    // hidden.
    SceneObject& effect =
        Panel(gameplay, "KeyEffect", {0.0f, 300.0f}, {300.0f, 300.0f}, {1.0f, 0.9f, 0.3f, 0.6f})
            .GetObject();
    effect.SetActive(false);
    owners.game->KeyEffect = &effect;
}

void BuildLoading(SceneObject& canvas, GameManager& game, SceneObject& gameplay) {
    SceneObject& overlay = Cover(canvas, "LoadingScreen");
    overlay.AddComponent<engine::Image>().SetColor(Dusk);
    auto& loading = overlay.AddComponent<LoadingScreen>();
    Caption(overlay, "Title", "CASTLE BATTLE", {0.0f, 300.0f}, 110.0f, White);
    Panel(overlay, "LoadingBack", {0.0f, -300.0f}, {820.0f, 70.0f}, Menu);
    loading.LoadingBar = &Panel(overlay, "LoadingBar", {0.0f, -300.0f}, {800.0f, 50.0f}, Gold);
    loading.ValueLoading = &Caption(overlay, "ValueLoading", "0%", {0.0f, -200.0f}, 60.0f, White);
    // The overlay is handed over as the object for the end of loading, and GameManager gets the
    // same overlay and gameplay layer below, so both classes act on the same two objects.
    loading.FinishLoadingUI = &overlay;
    loading.UIGamePLay = &gameplay;
    game.LoadingScreen = &overlay;
    game.GamePlayUI = &gameplay;
}

}  // namespace

void BuildInterface(engine::Scene& scene, SceneObject& managers, const InterfaceOwners& owners) {
    SceneObject& canvas = engine::build::CanvasObject(scene);
    SceneObject& gameplay = Cover(canvas, "GamePlayUI");
    BuildTouchArea(gameplay, managers);
    UIController& ui = *owners.ui;
    // Each of these fields is a list, here with a single panel; the ad icon below takes the first
    // entry of this one, so it has to be filled before that call.
    ui.HomePanelGame = {&BuildHomePanel(gameplay, *owners.game)};
    ui.StartGamePanel = {&BuildRunPanel(gameplay)};
    ui.BattlePanel = {&BuildBattlePanel(gameplay, owners)};
    // Added to the gameplay layer after the panels and not inside one, so the money and level
    // labels stay visible whichever panel is active.
    owners.labels->MoneyUI = &Caption(gameplay, "MoneyUI", "0", {-380.0f, 860.0f}, 60.0f, Gold);
    owners.labels->LevelUI = &Caption(gameplay, "LevelUI", "LEVEL 1", {0.0f, 760.0f}, 80.0f, Ink);
    BuildKeys(gameplay, owners);
    GameManager* game = owners.game;
    BuildAdIcon(*ui.HomePanelGame.front(), *owners.meta);
    // These three panels hang from the canvas itself, so hiding the gameplay layer does not hide
    // them.
    ui.PanelSettings = &BuildSettingsPanel(canvas, *game, *owners.meta);
    ui.PanelSpin = &BuildSpinPanel(canvas, *game, *owners.meta);
    ui.PanelVectory = &BuildVictoryPanel(canvas, *owners.flags, *owners.meta);
    // Must stay the last call, because the overlay has to cover everything created before it.
    BuildLoading(canvas, *owners.game, gameplay);
}

}  // namespace castle::authoring
