/*
 * Lays the tutorial over the finished user interface: a hint box with text and four arrows, each
 * placed from the rectangle of the button it points at. The box and the arrows start hidden, and
 * none of them takes presses. TutorialWindow receives links to them and to the real buttons, so
 * the shop and the start button must already be built and in their final places, as positions are
 * read just once.
 */
#include "train/authoring/TutorialSceneBuilder.h"

#include "engine/build/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "train/Resources/ServicesInstaller.h"
#include "train/Tutorial/TutorialManager.h"
#include "train/UI/Buttons/Shop_Buttons/BuyWeaponButton.h"
#include "train/UI/Buttons/Shop_Buttons/UpgradeButton.h"
#include "train/UI/Tutorial/TutorialWindow.h"
#include "train/UI/Upgrade/UpgradeMenu.h"

namespace Scripts::authoring {

namespace {

using engine::SceneObject;
namespace build = engine::build;

const engine::Color HintBox{0.08f, 0.08f, 0.12f, 0.85f};
const engine::Color PointerGold{1.0f, 0.84f, 0.1f, 1.0f};
constexpr glm::vec2 HintPosition{0.0f, 80.0f};  // between the train and the shop
constexpr glm::vec2 HintSize{960.0f, 180.0f};
constexpr glm::vec2 PointerSize{160.0f, 160.0f};
// Measured from the button's edge to the arrow's centre. Half the arrow's box is 80, so the box
// reaches 10 units over the button.
constexpr float PointerGap = 70.0f;

// A gold arrow just outside the button's edge, pointing at it; presses pass through it.
SceneObject& Pointer(SceneObject& overlay, const char* name, const engine::Button& button,
                     bool fromTheRight) {
    const engine::UiRect& rect = *button.GetObject().GetComponent<engine::UiRect>();
    // Reused unchanged in the overlay, so it is right only for a button whose parent shares the
    // overlay's centre.
    const glm::vec2 centre = rect.AnchoredPosition();
    const glm::vec2 half = rect.SizeDelta() * 0.5f;
    // For the start button, 560 wide at (0, -640), the arrow on the right lands at x = 0 + 280 +
    // 70 = 350 and keeps y = -640.
    const glm::vec2 position = fromTheRight ? centre + glm::vec2{half.x + PointerGap, 0.0f}
                                            : centre + glm::vec2{0.0f, half.y + PointerGap};
    engine::Text& arrow = build::Label(overlay, name, fromTheRight ? "\u25C0" : "\u25BC", position,
                                       PointerSize, {PointerSize.y * 0.8f, PointerGold});
    arrow.SetRaycastTarget(false);
    arrow.GetObject().SetActive(false);
    return arrow.GetObject();
}

}  // namespace

void BuildTutorial(engine::Scene& scene, engine::Canvas& canvas, const Shop& shop,
                   engine::Button& startWave, Resources::ServicesInstaller& installer) {
    // A new child is added last, over the cover, and is then moved back one place: with 6 children
    // it goes from index 5 to 4, and the cover becomes 5 again.
    SceneObject& overlay = build::FullScreenObject(canvas.GetObject(), "TutorialWindow");
    // Over the windows and the money bar, under the loading cover, the canvas's last child.
    overlay.GetTransform().SetSiblingIndex(canvas.GetTransform().ChildCount() - 2);

    SceneObject& textBox = build::Widget(overlay, "TutorialTextBox", HintPosition, HintSize);
    auto& box = textBox.AddComponent<engine::Image>();
    box.SetColor(HintBox);
    box.SetRaycastTarget(false);
    engine::Text& text = build::Label(textBox, "TutorialText", "", {0.0f, 0.0f}, HintSize,
                                      {64.0f, engine::Colors::White});
    text.SetRaycastTarget(false);
    // Hides the text too, as it is a child of the box; the overlay itself stays active.
    textBox.SetActive(false);

    const UI::Upgrade::UpgradeMenu::Links& menu = shop.upgradeMenu->links;
    UI::Tutorial::TutorialWindow::Links links;
    links.tutorialTextObject = &textBox;
    links.tutorialText = &text;
    links.buyWeapon = shop.buyWeapon;
    links.weaponPointer = &Pointer(overlay, "WeaponPointer", *shop.buyWeapon->links.button, false);
    links.startWave = &startWave;
    links.startWavePointer = &Pointer(overlay, "StartWavePointer", startWave, true);
    links.upgradeButton = menu.upgradeButton;
    links.upgradeButtonPointer = &Pointer(overlay, "UpgradeButtonPointer", *menu.upgradeButton, false);
    links.closeUpgradeButton = menu.closeUpgradeButton;
    links.upgradeButtons = {menu.damageUpgrade, menu.speedUpgrade, menu.incomeUpgrade};
    links.upgradeDamagePointer =
        &Pointer(overlay, "UpgradeDamagePointer", *menu.damageUpgrade->links.button, false);
    installer.Register(overlay.AddComponent<UI::Tutorial::TutorialWindow>(std::move(links)));

    // Created after the window has been registered with the installer.
    scene.CreateObject("TutorialManager").AddComponent<Tutorial::TutorialManager>();
}

}  // namespace Scripts::authoring
