/*
 * Builds the victory, spin and settings panels and the ad icon as trees of UI objects and connects
 * them to their controllers. Each builder adds the controller component with its settings from
 * MetaContent, fills the controller's pointers with the labels and images it has just made, and
 * lets the buttons call the controller's methods. Gauge labels, lights and prizes are all placed
 * by Turned, so they share one sense of angle: zero is straight up and positive is
 * counter-clockwise. The three panels are handed back inactive, while the ad icon is left as it is
 * built.
 */
#include "castle/authoring/CastleMetaPanels.h"

#include "castle/BooleanManager.h"
#include "castle/GameManager.h"
#include "castle/authoring/CastleMetaArt.h"
#include "castle/authoring/CastleUi.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <cmath>
#include <functional>
#include <string>

namespace castle::authoring {

namespace {

using engine::SceneObject;

constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color Frame{0.28f, 0.34f, 0.5f, 1.0f};
constexpr engine::Color Gold{1.0f, 0.82f, 0.1f, 1.0f};
constexpr engine::Color Claim{0.22f, 0.7f, 0.3f, 1.0f};
constexpr engine::Color Grey{0.45f, 0.47f, 0.52f, 1.0f};
constexpr engine::Color Close{0.85f, 0.25f, 0.15f, 1.0f};
constexpr engine::Color Defeat{0.95f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color Slot{0.2f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color SectorColors[] = {{0.95f, 0.3f, 0.25f, 1.0f},  {0.98f, 0.7f, 0.15f, 1.0f},
                                          {0.35f, 0.75f, 0.3f, 1.0f},  {0.25f, 0.6f, 0.95f, 1.0f},
                                          {0.65f, 0.35f, 0.85f, 1.0f}, {0.95f, 0.45f, 0.7f, 1.0f},
                                          {0.2f, 0.75f, 0.75f, 1.0f}};

constexpr float GaugeRadius = 400.0f;
constexpr glm::vec2 GaugePivot{0.0f, 40.0f};
// The diameter of the wheel's face; rim, lights, prizes and pointer are all placed from it, so
// that they keep together when it changes.
constexpr float WheelSize = 620.0f;
constexpr glm::vec2 WheelCentre{0.0f, 120.0f};
constexpr int ArrowDots = 6;
constexpr int LightBulbs = 16;

// The action runs long after the builder has returned, so it may capture references to components
// and managers, but not to the builder's local variables.
void OnClick(engine::Button& button, std::function<void()> action) {
    button.Clicked.Subscribe(button, std::move(action));
}

// Where a direction turned by `degrees` (counter-clockwise, as the UI turns) from straight up
// takes a point at `radius` from the centre.
glm::vec2 Turned(float degrees, float radius) {
    const float radians = glm::radians(degrees);
    // With a radius of 400, 0 degrees gives (0, 400), and 90 degrees gives (-400, 0), which is to
    // the left.
    return {-std::sin(radians) * radius, std::cos(radians) * radius};
}

// The positions of title and close button follow from the frame's height: for 1500 the title
// stands at 660 and the button at -650. `close` is a pointer to a member that the button calls on
// `game`. The popup comes back already inactive, and the callers go on adding their parts to it.
SceneObject& Popup(SceneObject& canvas, std::string_view name, std::string title, glm::vec2 frame,
                   GameManager& game, void (GameManager::*close)()) {
    SceneObject& popup = Cover(canvas, name);
    popup.AddComponent<engine::Image>().SetColor(Shade);
    Panel(popup, "Frame", {0.0f, 0.0f}, frame, Frame);
    Caption(popup, "Title", std::move(title), {0.0f, frame.y * 0.5f - 90.0f}, 80.0f, White);
    OnClick(Press(popup, "CloseButton", "CLOSE", {0.0f, -frame.y * 0.5f + 100.0f}, {420.0f, 130.0f},
                  Close),
            [&game, close] { (game.*close)(); });
    popup.SetActive(false);
    return popup;
}

// The UI draws rects upright and turns only where they stand, so the arrow is a row of dots
// on an object that turns about its foot; the seven labels stand where it points at each zone's
// middle.
void BuildGauge(SceneObject& panel, ControllerFinish& finish) {
    // The area has no size and stands on the pivot, so turning it swings the dots, its children,
    // around that point.
    SceneObject& arrow = Area(panel, "ArrowController", GaugePivot, {0.0f, 0.0f});
    for (int dot = 1; dot <= ArrowDots; ++dot) {
        const float size = dot == ArrowDots ? 56.0f : 34.0f;
        // Dots stand every 310 / 6, about 51.7 units, and the last, larger one marks the tip at
        // 310. That leaves 90 units between it and the centres of the labels at 400.
        Panel(arrow, "ArrowDot", {0.0f, dot * (GaugeRadius - 90.0f) / ArrowDots}, {size, size},
              White)
            .SetPicture(Disc());
    }
    Panel(panel, "ArrowFoot", GaugePivot, {70.0f, 70.0f}, Gold).SetPicture(Disc());
    finish.ArrowController = &arrow;
    const std::vector<ControllerFinish::Zone>& zones = finish.settings.zones;
    // The loop stops at the shorter of the two lists, so a zone without a slot in Values gets no
    // label.
    for (size_t i = 0; i < zones.size() && i < finish.Values.size(); ++i) {
        // A zone from -90 to -30 has its middle at -60, which puts the label 346 units to the
        // right of the pivot and 200 above it.
        const float middle = (zones[i].range.from + zones[i].range.below) * 0.5f;
        engine::Text& label = Caption(panel, "Value" + std::to_string(i + 1), zones[i].label,
                                      GaugePivot + Turned(middle, GaugeRadius), 64.0f, White);
        label.GetComponent<engine::UiRect>()->SetSizeDelta({150.0f, 90.0f});
        finish.Values[i] = &label;
    }
}

void BuildPictureStrip(SceneObject& panel, const MetaContent& meta) {
    // The loader is added even when there are no addresses; its list of images then stays empty
    // too, and the heading is left out.
    auto& loader = panel.AddComponent<ImageLoaderNext>(meta.pictures);
    const size_t count = meta.pictures.imageUrls.size();
    if (count == 0) return;
    Caption(panel, "MoreGames", "MORE GAMES", {0.0f, -640.0f}, 48.0f, White);
    const float spacing = 230.0f;
    for (size_t i = 0; i < count; ++i) {
        // Centres the row on the panel: four pictures stand at -345, -115, 115 and 345, a single
        // one at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        SceneObject& frame = Panel(panel, "PictureFrame" + std::to_string(i + 1), {x, -780.0f},
                                   {212.0f, 212.0f}, Slot)
                                 .GetObject();
        // Pushed in the order of the addresses, so image i belongs to imageUrls[i].
        loader.imageComponents.push_back(
            &Panel(frame, "Picture", {0.0f, 0.0f}, {200.0f, 200.0f}, White));
    }
}

}  // namespace

SceneObject& BuildVictoryPanel(SceneObject& canvas, BooleanManager& flags,
                               const MetaContent& meta) {
    SceneObject& panel = Cover(canvas, "PanelVectory");
    panel.AddComponent<engine::Image>().SetColor(Shade);
    auto& finish = panel.AddComponent<ControllerFinish>(meta.finish);
    finish.BoolController = &flags;
    finish.ShowCanvasWin =
        &Caption(panel, "ShowCanvasWin", "VICTORY", {0.0f, 700.0f}, 130.0f, Gold).GetObject();
    finish.ShowCanvasOver =
        &Caption(panel, "ShowCanvasOver", "DEFEAT", {0.0f, 700.0f}, 130.0f, Defeat).GetObject();
    // Both titles stand in the same place, so they start hidden and at most one should be shown at
    // a time.
    finish.ShowCanvasWin->SetActive(false);
    finish.ShowCanvasOver->SetActive(false);
    BuildGauge(panel, finish);
    finish.ValueXX = &Caption(panel, "ValueXX", "X 0", {0.0f, -60.0f}, 90.0f, Gold);
    // The button has no text of its own, because the caption added to it next is the one the
    // controller holds and can rewrite. The plain button below is made the same way.
    engine::Button& multiply =
        Press(panel, "WatchAdsButton", "", {0.0f, -250.0f}, {640.0f, 170.0f}, Claim);
    finish.EarendCoins =
        &Caption(multiply.GetObject(), "EarendCoins", "+0", {0.0f, 0.0f}, 80.0f, White);
    OnClick(multiply, [&finish] { finish.WatchAdsWin(); });
    engine::Button& plain =
        Press(panel, "NoThanksButton", "", {0.0f, -450.0f}, {520.0f, 120.0f}, Grey);
    // The two captions share the 520 wide button: 300 units centred on -80 end at 70, where the
    // 180 units of the coins centred on 160 begin.
    Caption(plain.GetObject(), "NoThanks", "NO THANKS", {-80.0f, 0.0f}, 48.0f, White)
        .GetComponent<engine::UiRect>()
        ->SetSizeDelta({300.0f, 70.0f});
    finish.LevelCoins =
        &Caption(plain.GetObject(), "LevelCoins", "+0", {160.0f, 0.0f}, 48.0f, Gold);
    finish.LevelCoins->GetComponent<engine::UiRect>()->SetSizeDelta({180.0f, 70.0f});
    OnClick(plain, [&finish] { finish.NoThanksWin(); });
    BuildPictureStrip(panel, meta);
    panel.SetActive(false);
    return panel;
}

// Sector k of the wheel covers the angles from its "from" to its "below" clockwise from the top,
// so that the wheel turned counter-clockwise by an angle in that sector brings it under the
// pointer. As the UI draws rects upright, each sector is a disc at its middle angle.
SceneObject& BuildSpinPanel(SceneObject& canvas, GameManager& game, const MetaContent& meta) {
    SceneObject& popup =
        Popup(canvas, "PanelSpin", "SPIN", {900.0f, 1500.0f}, game, &GameManager::OpenSpin);
    // The lights are a separate object with their own rotation, so they turn independently of the
    // wheel.
    SceneObject& lights = Area(popup, "Lights", WheelCentre, {0.0f, 0.0f});
    lights.AddComponent<WheelRotation>(meta.decoration);
    // Sixteen bulbs stand 22.5 degrees apart on a circle of radius 350, just outside the rim.
    for (int bulb = 0; bulb < LightBulbs; ++bulb)
        Panel(lights, "Bulb", Turned(bulb * 360.0f / LightBulbs, WheelSize * 0.5f + 40.0f),
              {34.0f, 34.0f}, Gold)
            .SetPicture(Disc());
    Panel(popup, "Rim", WheelCentre, {WheelSize + 30.0f, WheelSize + 30.0f}, Gold)
        .SetPicture(Disc());
    Panel(popup, "Face", WheelCentre, {WheelSize, WheelSize}, White).SetPicture(Disc());
    SceneObject& wheel = Area(popup, "CircleSpine", WheelCentre, {WheelSize, WheelSize});
    // The controller sits on the popup and turns only CircleSpine. Whatever has to turn with the
    // prizes must be a child of `wheel`; the hub and the pointer are children of the popup and
    // stay still.
    auto& spine = popup.AddComponent<SpineController>(meta.wheel);
    spine.CircleSpine = &wheel;
    const std::vector<SpineController::Sector>& sectors = meta.wheel.sectors;
    for (size_t k = 0; k < sectors.size(); ++k) {
        const SpineController::Sector& sector = sectors[k];
        // The content loader refuses an empty item, so an empty one here means coins.
        const bool coins = sector.item.empty();
        const std::string name = coins ? "Coins" + std::to_string(sector.coins) : sector.item;
        // The minus turns the clockwise sector angle into the counter-clockwise one that Turned
        // expects. A sector from 0 to 60 gives -30, which is 102 units right of the centre and 177
        // above it.
        const float middle = -(sector.range.from + sector.range.below) * 0.5f;
        // The colours repeat after seven sectors.
        engine::Image& badge = Panel(wheel, name, Turned(middle, WheelSize * 0.33f),
                                     {150.0f, 150.0f}, SectorColors[k % std::size(SectorColors)]);
        badge.SetPicture(Disc());
        // Prize k has to stay at the index of sector k, so add one entry for each sector and in
        // the same order.
        spine.ListPrize.push_back(&badge.GetObject());
        Caption(badge.GetObject(), "Label", coins ? std::to_string(sector.coins) : sector.item,
                {0.0f, 0.0f}, coins ? 52.0f : 38.0f, White)
            .GetComponent<engine::UiRect>()
            ->SetSizeDelta({150.0f, 70.0f});
    }
    Panel(popup, "Hub", WheelCentre, {90.0f, 90.0f}, Gold).SetPicture(Disc());
    // Its centre is 20 units inside the edge of the face and it is 90 high, so it reaches from 65
    // units inside the edge to 25 outside.
    Panel(popup, "Pointer", WheelCentre + glm::vec2(0.0f, WheelSize * 0.5f - 20.0f), {30.0f, 90.0f},
          Close);
    engine::Button& spin =
        Press(popup, "SpineButton", "", {0.0f, -330.0f}, {560.0f, 150.0f}, Claim);
    spine.ButtonFreeIn =
        &Caption(spin.GetObject(), "ButtonFreeIn", "FREE", {0.0f, 0.0f}, 64.0f, White);
    OnClick(spin, [&spine] { spine.Spine(); });
    OnClick(Press(popup, "SpineFreeButton", "AD SPIN", {0.0f, -490.0f}, {420.0f, 110.0f}, Gold),
            [&spine] { spine.SpineFree(); });
    return popup;
}

SceneObject& BuildSettingsPanel(SceneObject& canvas, GameManager& game, const MetaContent& meta) {
    SceneObject& popup = Popup(canvas, "PanelSettings", "SETTINGS", {820.0f, 900.0f}, game,
                               &GameManager::OpenSettings);
    auto& settings = popup.AddComponent<SettingPanel>(meta.panel);
    settings.OnToggel = Switch(true);
    settings.OffToggel = Switch(false);
    // Picture and button are put on the same object, so a click on the switch's image is a click
    // on its button. The image is returned for the controller, which needs it to show the state;
    // the button is returned for the caller to connect.
    const auto row = [&](std::string_view name, std::string text, float y) {
        Caption(popup, std::string(name) + "Label", std::move(text), {-150.0f, y}, 64.0f, White)
            .GetComponent<engine::UiRect>()
            ->SetSizeDelta({400.0f, 90.0f});
        engine::Image& toggle = Panel(popup, name, {220.0f, y}, {200.0f, 100.0f}, White);
        return std::pair{&toggle, &toggle.GetObject().AddComponent<engine::Button>()};
    };
    const auto [music, musicButton] = row("MusicToggle", "MUSIC", 160.0f);
    settings.UIMusic = music;
    OnClick(*musicButton, [&settings] { settings.SetMusic(); });
    const auto [vibration, vibrationButton] = row("VibrationToggle", "VIBRATION", 20.0f);
    settings.UIVibration = vibration;
    OnClick(*vibrationButton, [&settings] { settings.SetVibration(); });
    OnClick(Press(popup, "RateButton", "RATE US", {0.0f, -150.0f}, {480.0f, 130.0f}, Claim),
            [&settings] { settings.RateUs(); });
    return popup;
}

void BuildAdIcon(SceneObject& home, const MetaContent& meta) {
    SceneObject& frame =
        Panel(home, "AdFrame", {380.0f, 480.0f}, {192.0f, 192.0f}, Slot).GetObject();
    engine::Image& icon = Panel(frame, "ShowIconADS", {0.0f, 0.0f}, {180.0f, 180.0f}, White);
    Caption(frame, "AdBadge", "AD", {60.0f, -60.0f}, 40.0f, Slot)
        .GetComponent<engine::UiRect>()
        ->SetSizeDelta({60.0f, 50.0f});
    // The loader is put on the object of the very image it is given to fill.
    icon.GetObject().AddComponent<ImageLoader>(meta.icon).ShowIconADS = &icon;
}

}  // namespace castle::authoring
