/*
 * Builds the level's interface and cameras around the battle: progress, health and the tap hint in
 * the game window, the results in their own window, then the two cameras and the speed lines. Each
 * helper creates the plain widgets first and then adds the component that drives them, passing
 * pointers to them in its Links. The scene owns the widgets, so those pointers are borrowed.
 * BuildLevelFlow runs the helpers and needs the windows, the train and the menu camera in
 * FlowParents to exist already.
 */
#include "train/authoring/FlowSceneBuilder.h"

#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "train/CameraManager/CameraManager.h"
#include "train/Resources/ServicesInstaller.h"
#include "train/UI/Buttons/RestartButton.h"
#include "train/UI/Displays/DistanceDisplay.h"
#include "train/UI/Displays/HpDisplay.h"
#include "train/UI/Displays/ProgressDisplay.h"
#include "train/UI/Windows/ResultsScreen.h"
#include "train/authoring/BattleSceneBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Scripts::authoring {

namespace {

using engine::Color;
using engine::SceneObject;
namespace build = engine::build;

const Color Ink{0.12f, 0.12f, 0.16f, 1.0f};
const Color Track{0.2f, 0.2f, 0.25f, 0.85f};
const Color Progress{0.95f, 0.55f, 0.15f, 1.0f};
const Color Health{0.3f, 0.8f, 0.35f, 1.0f};
const Color Gold{1.0f, 0.82f, 0.2f, 1.0f};
const Color Win{0.2f, 0.66f, 0.32f, 1.0f};
const Color Lose{0.78f, 0.2f, 0.16f, 1.0f};
const Color Multiply{0.95f, 0.6f, 0.1f, 1.0f};
const Color Plain{0.35f, 0.4f, 0.5f, 1.0f};
const Color Line{1.0f, 1.0f, 1.0f, 0.7f};

// Borrowed pointers to the slider and to the object that carries it, so that callers can add
// markers, a label or a display to the same bar.
struct Bar {
    engine::Slider* slider;
    SceneObject* object;
};

// A horizontal bar of `size` whose fill grows from its left edge.
Bar MakeBar(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
            Color fillColor) {
    SceneObject& object = build::Widget(parent, name, position, size);
    object.AddComponent<engine::Image>().SetColor(Track);
    auto& slider = object.AddComponent<engine::Slider>();
    // The fill is a child stretched over the whole track, and the slider then resizes its rect to
    // show the value.
    SceneObject& fill = build::FullScreenObject(object, "Fill");
    fill.AddComponent<engine::Image>().SetColor(fillColor);
    slider.SetFillRect(fill.GetComponent<engine::UiRect>());
    return {&slider, &object};
}

// A rect anchored at the left middle of its parent, `x` units to the right.
engine::UiRect& LeftAnchored(SceneObject& parent, const std::string& name, float x,
                             glm::vec2 size) {
    // Widget places the rect first; changing the anchors makes the same x count from the parent's
    // left edge. In a bar 640 wide, x = 0 is the left end and x = 640 the right end.
    auto& rect = *build::Widget(parent, name, {x, 0.0f}, size).GetComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    return rect;
}

void BuildProgress(SceneObject& window) {
    constexpr glm::vec2 BarSize{640.0f, 44.0f};
    SceneObject& panel = build::Widget(window, "LevelProgress", {0.0f, 590.0f}, {1000.0f, 90.0f});
    engine::Text& current =
        build::Label(panel, "CurrentLevelText", "1", {-400.0f, 0.0f}, {120.0f, 80.0f}, {64.0f, Ink});
    engine::Text& next =
        build::Label(panel, "NextLevelText", "2", {400.0f, 0.0f}, {120.0f, 80.0f}, {64.0f, Ink});
    const Bar bar = MakeBar(panel, "ProgressBar", {0.0f, 0.0f}, BarSize, Progress);
    // Two tiny markers with no image give the ends of the bar to ProgressDisplay, next to the boss
    // pointer they bound. The right one uses BarSize.x, so it follows a change of the bar's width.
    engine::UiRect& left = LeftAnchored(*bar.object, "LeftPosition", 0.0f, {1.0f, 1.0f});
    engine::UiRect& right = LeftAnchored(*bar.object, "RightPosition", BarSize.x, {1.0f, 1.0f});
    // Starts at the left end. At 70 high on a bar of 44, it stands out by 13 above and below.
    engine::UiRect& boss = LeftAnchored(*bar.object, "BossPointer", 0.0f, {24.0f, 70.0f});
    boss.GetObject().AddComponent<engine::Image>().SetColor(Lose);

    // A sibling of the progress panel, not a child. ProgressDisplay receives its group, while
    // DistanceDisplay on the same object receives the text.
    engine::UiGroup& distance = build::Widget(window, "DistanceText", {0.0f, 500.0f},
                                              {500.0f, 80.0f})
                                    .AddComponent<engine::UiGroup>();
    engine::Text& distanceText =
        build::Label(distance.GetObject(), "Distance", "0m", {0.0f, 0.0f}, {500.0f, 80.0f},
                     {60.0f, Ink});
    distance.GetObject().AddComponent<UI::Displays::DistanceDisplay>(
        UI::Displays::DistanceDisplay::Links{&distanceText});
    // Added last, since it links to every widget made above.
    panel.AddComponent<UI::Displays::ProgressDisplay>(UI::Displays::ProgressDisplay::Links{
        &distance, &current, &next, bar.slider, &boss, &left, &right});
}

void BuildHealth(SceneObject& window) {
    const Bar bar = MakeBar(window, "HpBar", {0.0f, -860.0f}, {700.0f, 56.0f}, Health);
    engine::Text& text = build::Label(*bar.object, "HpText", "0/0", {0.0f, 0.0f},
                                      {700.0f, 56.0f}, {46.0f, engine::Colors::White});
    bar.object->AddComponent<UI::Displays::HpDisplay>(
        UI::Displays::HpDisplay::Links{&text, bar.slider});
}

// Returns the object rather than the text, because SpeedUpLogic links to the notification as a
// whole.
SceneObject& BuildTapNotification(SceneObject& window) {
    return build::Label(window, "TapNotification", "Tap to speed up!", {0.0f, -640.0f},
                        {900.0f, 100.0f}, {80.0f, Gold})
        .GetObject();
}

// Equal zones from the bar's left end, each labelled with its multiplier.
UI::Displays::MultiplierBar& BuildMultiplierBar(SceneObject& window, const FlowContent& content) {
    constexpr glm::vec2 Size{920.0f, 110.0f};
    SceneObject& object = build::Widget(window, "MultiplierBar", {0.0f, -120.0f}, Size);
    auto& slider = object.AddComponent<engine::Slider>();
    UI::Displays::MultiplierBar::Links links;
    // Five multipliers on a bar of 920 give zones 184 wide. The list must not be empty, which the
    // loader ensures.
    const float zoneWidth = Size.x / static_cast<float>(content.multipliers.size());
    for (size_t i = 0; i < content.multipliers.size(); ++i) {
        // The centre of the zone: with a width of 184, zone 0 sits at 92, zone 1 at 276 and zone 4
        // at 828, which ends exactly at 920.
        const float x = zoneWidth * (static_cast<float>(i) + 0.5f);
        // Drawn 8 narrower than its share, which leaves a thin gap between neighbours without
        // shifting their centres.
        SceneObject& zone = LeftAnchored(object, "Zone" + std::to_string(i), x,
                                         {zoneWidth - 8.0f, Size.y})
                                .GetObject();
        // Higher multipliers look brighter: 1 gives a shade of 0.63 and 5 gives 0.95.
        const float shade = 0.55f + 0.4f * (content.multipliers[i] / 5.0f);
        zone.AddComponent<engine::Image>().SetColor({shade, shade * 0.7f, 0.2f, 1.0f});
        engine::Text& label = build::Label(zone, "Label", "", {0.0f, 0.0f},
                                           {zoneWidth, Size.y}, {52.0f, engine::Colors::White});
        // The label is created empty and passed on with its value, in the order of the zones from
        // left to right.
        links.multipliers.push_back({&label, content.multipliers[i]});
    }
    // The slider moves this pointer as its handle. It is 60 taller than the bar and so stands out
    // by 30 at both edges.
    engine::UiRect& pointer = LeftAnchored(object, "Pointer", 0.0f, {18.0f, Size.y + 60.0f});
    pointer.GetObject().AddComponent<engine::Image>().SetColor(Ink);
    slider.SetHandleRect(&pointer);
    links.slider = &slider;
    return object.AddComponent<UI::Displays::MultiplierBar>(content.multiplierBar,
                                                            std::move(links));
}

// The order follows the links: the multiplier bar comes before the multiply button that reads it,
// and the results screen comes last because it refers to nearly everything here.
void BuildResults(SceneObject& window, const FlowContent& content) {
    SceneObject& win = build::Label(window, "WinResults", "Victory!", {0.0f, 620.0f},
                                    {1000.0f, 180.0f}, {140.0f, Win})
                           .GetObject();
    SceneObject& lose = build::Label(window, "LoseResults", "Defeat", {0.0f, 620.0f},
                                     {1000.0f, 180.0f}, {140.0f, Lose})
                            .GetObject();
    UI::Displays::ZombieTable& zombies = BuildZombieTable(window, "KilledZombies", {0.0f, 420.0f});
    engine::Text& reward = build::Label(window, "RewardText", "0", {0.0f, 60.0f},
                                        {800.0f, 120.0f}, {100.0f, Gold});
    UI::Displays::MultiplierBar& bar = BuildMultiplierBar(window, content);

    engine::Button& multiply = build::TextButton(window, "MultiplyButton", "", {0.0f, -420.0f},
                                                 {620.0f, 190.0f}, {Multiply, 70.0f, true});
    // Relies on TextButton naming its text child "Label". Neither the search nor the component is
    // checked, so renaming that child would dereference null here and at the restart button below.
    engine::Text& amount = *multiply.GetObject().GetTransform().Find("Label")->Object()
                                .GetComponent<engine::Text>();
    SceneObject& effect = build::Label(window, "MultiplyEffect", "+", {0.0f, -260.0f},
                                       {300.0f, 120.0f}, {110.0f, Gold})
                              .GetObject();
    // Hidden before the button is given it, so the effect is not seen when the window first opens.
    effect.SetActive(false);
    auto& multiplyButton = multiply.GetObject().AddComponent<UI::Buttons::MultiplyButton>(
        content.multiplyButton, UI::Buttons::MultiplyButton::Links{&amount, &bar, &effect});

    engine::Button& restart = build::TextButton(window, "RestartButton", "Get only",
                                                {0.0f, -680.0f}, {520.0f, 130.0f}, {Plain, 56.0f});
    restart.GetObject().AddComponent<UI::Buttons::RestartButton>();
    // The restart button's own text is handed to the results screen, so that the screen can
    // control it apart from the button.
    engine::Text& getOnly = *restart.GetObject().GetTransform().Find("Label")->Object()
                                 .GetComponent<engine::Text>();
    // Sits on the window itself, not on a child, and links to both headings, of which a level's
    // result calls for one.
    window.AddComponent<UI::Windows::ResultsScreen>(UI::Windows::ResultsScreen::Links{
        &win, &lose, &zombies, &reward, &multiplyButton, &getOnly});
}

// The menu camera outranks the attack camera as authored, so the attack camera shows only once
// the battle gives it the live priority.
void BuildCameras(engine::Scene& scene, const FlowParents& parents, const FlowContent& content) {
    // The menu camera is made elsewhere and must already carry a VirtualCamera; only its priority
    // is set here.
    auto& menu = *parents.menuCamera->GetComponent<engine::VirtualCamera>();
    menu.SetPriority(10);
    auto& attack = scene.CreateObject("AttackCamera").AddComponent<engine::VirtualCamera>();
    attack.SetPriority(5);
    // The offset is in the train's own axes, so the camera swings round with the train in a turn
    // instead of keeping a fixed world direction.
    attack.SetFollow(parents.train, content.attackCamera.followOffset,
                     engine::VirtualCamera::OffsetSpace::Target);
    attack.SetLookAt(parents.train, content.attackCamera.lookAtOffset);
    // The links list the menu camera first and the attack camera second; keep that order when
    // adding one.
    scene.CreateObject("CameraManager")
        .AddComponent<CameraManager::CameraManager>(
            CameraManager::CameraManager::Links{{&menu, &attack}});
}

// Streaks ahead of the train flying back past it.
void BuildSpeedLines(engine::Scene& scene, const FlowParents& parents, const FlowContent& content) {
    // A child of the train, placed 24 ahead of it and 3 up, so the lines keep their place as it
    // moves and turns.
    SceneObject& object = scene.CreateObject("SpeedLines", &parents.train->GetTransform());
    object.GetTransform().SetLocalPosition({0.0f, 3.0f, 24.0f});
    // Half a turn about the vertical axis, so that what is emitted forward flies back towards the
    // train.
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    engine::ParticleSettings lines;
    // Nothing is emitted until something starts the system.
    lines.playOnAwake = false;
    // At a speed of 40 for 1.2 seconds a streak covers 48 units, from 24 ahead of the train to
    // about 24 behind it.
    lines.startLifetime = 1.2f;
    lines.startSpeed = 40.0f;
    lines.startSize = 0.22f;
    lines.startColor = Line;
    lines.rateOverTime = 60.0f;
    lines.emissionRateFactor = content.speedLineEmission;
    lines.coneAngle = 4.0f;
    lines.shapeRadius = 9.0f;
    // At 60 a second and a life of 1.2 seconds, about 72 streaks are alive with a rate factor of
    // 1. The cap is reached at a factor of about 5.5, and raising the factor further adds no more.
    lines.maxParticles = 400;
    // In local space the streaks move with the train; in world space it would run into them at its
    // own speed as well.
    lines.simulationSpace = engine::SimulationSpace::Local;
    lines.randomSeed = 7;
    object.AddComponent<engine::ParticleSystem>(lines);
    // Added after the particle system that shares its object.
    object.AddComponent<SpeedLineSettings>(content.speedLines);
}

}  // namespace

void BuildLevelFlow(engine::Scene& scene, const FlowParents& parents, const FlowContent& content,
                    Resources::ServicesInstaller& installer) {
    // The notification is made first because SpeedUpLogic links to it. The logic is registered
    // with the installer as well as placed in the scene, so other components can be given it.
    SceneObject& notification = BuildTapNotification(*parents.gameWindow);
    installer.Register(scene.CreateObject("SpeedUpLogic")
                           .AddComponent<Weapons::SpeedUpLogic>(
                               content.speedUp, Weapons::SpeedUpLogic::Links{&notification}));
    BuildProgress(*parents.gameWindow);
    BuildHealth(*parents.gameWindow);
    BuildResults(*parents.resultsWindow, content);
    BuildCameras(scene, parents, content);
    BuildSpeedLines(scene, parents, content);
}

}  // namespace Scripts::authoring
