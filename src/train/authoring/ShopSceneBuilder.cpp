/*
 * Builds the objects with which the player prepares a level: slots on the train, dragging, the
 * money bar with its flying coins, and the buy and upgrade panels. Each public function creates
 * its objects first, then hands pointers to them to the components that drive them, and registers
 * the shared ones with the installer. The slots and the drag meet through one layer,
 * TrainLayers::Slot, set on one side and masked on the other. The helpers lay out shop buttons so
 * that title, values and price share one button without overlapping.
 */
#include "train/authoring/ShopSceneBuilder.h"

#include "engine/build/Parts.h"
#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/input/ColliderRaycaster.h"
#include "engine/input/InputAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "train/Input_Logic/InputHandler.h"
#include "train/Resources/ServicesInstaller.h"
#include "train/Root/UpgradeNotif.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/UI/Displays/MoneyDisplay.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/authoring/ChildAt.h"
#include "train/authoring/TrainLayers.h"

#include <string>

namespace Scripts::authoring {

namespace {

using engine::Color;
using engine::SceneObject;
namespace build = engine::build;
using UI::Buttons::BuyButton;
using UI::Buttons::Shop_Buttons::BuyWeaponButton;
using UI::Buttons::Shop_Buttons::UpgradeButton;

const Color Ink{0.12f, 0.12f, 0.16f, 1.0f};
const Color Gold{0.98f, 0.78f, 0.2f, 1.0f};
const Color ShopBlue{0.2f, 0.46f, 0.86f, 1.0f};
const Color UpgradePurple{0.55f, 0.3f, 0.8f, 1.0f};
const Color Arrow{1.0f, 0.85f, 0.1f, 1.0f};
const Color Badge{0.9f, 0.15f, 0.15f, 1.0f};
constexpr glm::vec2 BuySize{440.0f, 200.0f};
constexpr glm::vec2 UpgradeSize{320.0f, 260.0f};
// Both panels put their main buttons at this height, so the upgrade row takes the place of the buy
// row when the panels swap.
constexpr float PanelHeight = -360.0f;

// Makes one slot with its pointer box, pad, arrow and weapon anchor. The index must be within
// slotPositions; it picks the position and also names the object.
Slot_Logic::Slot& BuildSlot(SceneObject& parent, int index, const ShopContent& content) {
    SceneObject& object =
        ChildAt(parent, ("Slot" + std::to_string(index)).c_str(), content.slotPositions[static_cast<size_t>(index)]);
    // BuildDrag limits the drag to this layer, so a slot on another layer would not be found by
    // it.
    object.SetLayer(TrainLayers::Slot);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(content.slotSize);
    // Raised by half its height so the box stands on the slot's origin: a height of 0.12 gives a
    // centre of 0.06 and a span from 0 to 0.12.
    box.SetCenter({0.0f, content.slotSize.y * 0.5f, 0.0f});
    box.SetTrigger(true);
    // The pad covers 90% of the slot, which leaves a gap between neighbours placed edge to edge.
    // It is 0.04 thick and centred at 0.02, so its top lies at 0.04, the height of WeaponPosition
    // below.
    const glm::vec3 pad{content.slotSize.x * 0.9f, 0.04f, content.slotSize.z * 0.9f};
    auto& padView = *build::Part(object, "Pad", engine::Primitives::Box(pad),
                                 engine::Material::Colored("Pad", content.slot.empty), {0.0f, 0.02f, 0.0f})
                         .GetComponent<engine::MeshView>();
    SceneObject& arrow = build::Part(object, "Pointer", engine::Primitives::Cylinder(0.12f, 0.6f, 8),
                                     engine::Material::Colored("Arrow", Arrow), {0.0f, 1.6f, 0.0f});
    SceneObject& weaponPosition = ChildAt(object, "WeaponPosition", {0.0f, 0.04f, 0.0f});
    return object.AddComponent<Slot_Logic::Slot>(
        content.slot, Slot_Logic::Slot::Links{&padView, &arrow, &weaponPosition.GetTransform()});
}

// The three looks of a shop button: the price, an unused one, and the finished look.
BuyButton::Links ButtonLooks(engine::Button& button, glm::vec2 size, float priceHeight) {
    // The three looks are stacked at the same spot and none is hidden here; choosing between them
    // is left to the component that receives the links. AdsLook stays an empty widget so that the
    // middle place in the list is filled.
    SceneObject& object = button.GetObject();
    SceneObject& buy = build::Widget(object, "BuyLook", {0.0f, priceHeight}, {size.x, 70.0f});
    engine::Text& price = build::Label(buy, "Price", "0", {0.0f, 0.0f}, {size.x, 70.0f}, {56.0f, Gold});
    SceneObject& ads = build::Widget(object, "AdsLook", {0.0f, priceHeight}, {size.x, 70.0f});
    SceneObject& max = build::Widget(object, "MaxLook", {0.0f, priceHeight}, {size.x, 70.0f});
    build::Label(max, "Max", "MAX", {0.0f, 0.0f}, {size.x, 70.0f}, {56.0f, engine::Colors::White});
    // The looks are passed by position, so their order here has to match the one BuyButton
    // expects.
    return BuyButton::Links{{&buy, &ads, &max}, &price, &button};
}

// Makes a text button and shifts its title to titleHeight, which frees room for a price or values.
// It relies on TextButton naming its text child "Label"; the result of Find is used without a null
// check.
engine::Button& ShopButton(SceneObject& parent, const std::string& name, const std::string& title,
                           glm::vec2 position, glm::vec2 size, Color color, float titleHeight) {
    engine::Button& button =
        build::TextButton(parent, name, title, position, size, {color, 60.0f, true});
    button.GetObject().GetTransform().Find("Label")->Object().GetComponent<engine::UiRect>()->SetAnchoredPosition(
        {0.0f, titleHeight});
    return button;
}

// Fills a 320 by 260 button in three rows: title at 80, values at 10 and the price looks at -80.
// The value labels meet edge to edge, from -150 to -30, -30 to 30 and 30 to 150, so a wider one
// would overlap its neighbour.
UpgradeButton& BuildUpgrade(SceneObject& panel, const std::string& name, const UpgradeContent& content,
                            float x) {
    engine::Button& button = ShopButton(panel, name, content.title, {x, PanelHeight}, UpgradeSize,
                                        UpgradePurple, 80.0f);
    SceneObject& object = button.GetObject();
    const build::TextLook value{48.0f, engine::Colors::White};
    UpgradeButton::ValueLinks values;
    values.valueBefore = &build::Label(object, "ValueBefore", "1", {-90.0f, 10.0f}, {120.0f, 60.0f}, value);
    values.moreText = &build::Label(object, "MoreText", ">", {0.0f, 10.0f}, {60.0f, 60.0f}, value);
    values.valueAfter = &build::Label(object, "ValueAfter", "1", {90.0f, 10.0f}, {120.0f, 60.0f}, value);
    return object.AddComponent<UpgradeButton>(content.price, ButtonLooks(button, UpgradeSize, -80.0f),
                                              content.upgrade, values);
}

}  // namespace

void BuildSlots(engine::Scene& scene, SceneObject& train, const ShopContent& content,
                Resources::ServicesInstaller& installer) {
    // Placed at the train's origin, so the slot positions keep their meaning in the train's frame
    // and the slots ride along with it.
    SceneObject& parent = ChildAt(train, "Slots", {});
    Slot_Logic::SlotManager::Links links;
    // The manager receives the slots in the order of slotPositions, so reordering the positions in
    // the content reorders the slots.
    for (size_t i = 0; i < content.slotPositions.size(); ++i)
        links.slots.push_back(&BuildSlot(parent, static_cast<int>(i), content));
    installer.Register(scene.CreateObject("SlotManager").AddComponent<Slot_Logic::SlotManager>(std::move(links)));
}

void BuildDrag(engine::Scene& scene, engine::Camera& camera, const ShopContent& content,
               Resources::ServicesInstaller& installer) {
    SceneObject& input = scene.CreateObject("InputHandler");
    input.AddComponent<engine::InputAction>();
    installer.Register(input.AddComponent<Input_Logic::InputHandler>());
    // The raycaster is added to the camera's own object, and the drag gets pointers to both.
    auto& raycaster = camera.GetObject().AddComponent<engine::ColliderRaycaster>();
    // The content is const, so the settings are copied before the mask is added.
    Input_Logic::DragManager::Settings drag = content.drag;
    drag.layerMask = engine::LayerMask::Of(TrainLayers::Slot);
    installer.Register(scene.CreateObject("DragManager")
                           .AddComponent<Input_Logic::DragManager>(
                               drag, Input_Logic::DragManager::Links{&camera, &raycaster}));
}

void BuildMoneyBar(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera,
                   const ShopContent& content, Resources::ServicesInstaller& installer) {
    // The new bar starts as the canvas's last child. With 5 children it moves from index 4 to 3
    // and pushes the cover to 4, so the cover must already exist when this runs.
    SceneObject& bar = build::FullScreenObject(canvas.GetObject(), "MoneyBar");
    // Over the windows and under the loading cover, the canvas's last child.
    bar.GetTransform().SetSiblingIndex(canvas.GetTransform().ChildCount() - 2);
    SceneObject& panel = build::Widget(bar, "MoneyPanel", {300.0f, 870.0f}, {400.0f, 110.0f});
    panel.AddComponent<engine::Image>().SetColor(Ink);
    SceneObject& icon = build::Widget(panel, "CoinsPosition", {-150.0f, 0.0f}, {80.0f, 80.0f});
    icon.AddComponent<engine::Image>().SetColor(Gold);
    engine::Text& money =
        build::Label(panel, "MoneyText", "0", {40.0f, 0.0f}, {280.0f, 100.0f}, {72.0f, Gold});
    panel.AddComponent<UI::Displays::MoneyDisplay>(UI::Displays::MoneyDisplay::Links{&money});

    // Created after the panel and therefore drawn over it, so coins stay visible as they reach the
    // icon.
    SceneObject& coins = build::FullScreenObject(bar, "Coins");
    // The lambda describes a single coin and captures nothing, so the template can outlive this
    // function.
    auto coin = std::make_shared<const engine::Template>("Coin", [](SceneObject& root) {
        auto& rect = root.AddComponent<engine::UiRect>();
        rect.SetSizeDelta({64.0f, 64.0f});
        auto& image = root.AddComponent<engine::Image>();
        image.SetColor(Gold);
        // Flying coins must not catch the pointer, or they would block the buttons beneath them.
        image.SetRaycastTarget(false);
    });
    installer.Register(scene.CreateObject("CoinsAnimation")
                           .AddComponent<CoinsAnimation>(
                               content.coins, CoinsAnimation::Links{&camera, &canvas, &coins, &icon,
                                                                    std::move(coin)}));
}

// Builds two full-screen panels in the same window, with only the buy panel usable at first. The
// upgrade buttons exist before the menu and the badge logic because both take pointers to them.
void BuildShop(engine::Scene& scene, SceneObject& window, const ShopContent& content,
               Resources::ServicesInstaller& installer) {
    engine::UiGroup& buyPanel = build::FullScreenGroup(window, "BuyPanel");
    engine::Button& buyWeapon = ShopButton(buyPanel.GetObject(), "BuyWeaponButton", "Turret",
                                           {-230.0f, PanelHeight}, BuySize, ShopBlue, 45.0f);
    buyWeapon.GetObject().AddComponent<BuyWeaponButton>(
        content.weaponPrice, ButtonLooks(buyWeapon, BuySize, -45.0f), content.weapon);
    engine::Button& open = ShopButton(buyPanel.GetObject(), "UpgradeButton", "Upgrades",
                                      {250.0f, PanelHeight}, {400.0f, 200.0f}, UpgradePurple, 0.0f);
    // The badge overhangs the corner of the 400 by 200 button: its centre at 180, 80 plus half its
    // size reaches 210, 110, against the button's 200, 100.
    SceneObject& badge = build::Widget(open.GetObject(), "Notif", {180.0f, 80.0f}, {60.0f, 60.0f});
    badge.AddComponent<engine::Image>().SetColor(Badge);
    badge.SetActive(false);

    engine::UiGroup& upgradePanel = build::FullScreenGroup(window, "UpgradePanel");
    // The buttons are 320 wide and 350 apart, which leaves a gap of 30.
    UpgradeButton& damage = BuildUpgrade(upgradePanel.GetObject(), "DamageUpgrade", content.damage, -350.0f);
    UpgradeButton& speed = BuildUpgrade(upgradePanel.GetObject(), "SpeedUpgrade", content.speed, 0.0f);
    UpgradeButton& income = BuildUpgrade(upgradePanel.GetObject(), "IncomeUpgrade", content.income, 350.0f);
    // Centred at -170 and 90 tall, it ends at -215, just above the upgrade buttons, whose tops are
    // at -230.
    engine::Button& close = build::TextButton(upgradePanel.GetObject(), "CloseUpgradeButton", "Back",
                                              {0.0f, PanelHeight + 190.0f}, {260.0f, 90.0f}, {Ink, 48.0f});
    // Zero alpha only hides the panel. It lies over the buy panel, so it must also stop reacting
    // and blocking, or it would swallow presses meant for the buttons below.
    upgradePanel.SetAlpha(0.0f);
    upgradePanel.SetInteractable(false);
    upgradePanel.SetBlocksPointer(false);

    installer.Register(scene.CreateObject("UpgradeMenu")
                           .AddComponent<UI::Upgrade::UpgradeMenu>(UI::Upgrade::UpgradeMenu::Links{
                               &open, &close, &damage, &speed, &income, &buyPanel, &upgradePanel}));
    // Sits on the open button rather than on the badge, so it stays on an active object while the
    // badge is hidden.
    open.GetObject().AddComponent<UpgradeNotif>(
        UpgradeNotif::Links{{&damage, &speed, &income}, &badge});
}

}  // namespace Scripts::authoring
