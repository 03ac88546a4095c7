/*
 * Puts the tutorial overlay into one state at a time: SetState locks the buttons, sets the hint,
 * and lets a method for the state unlock its button. Player actions go out as the window's own
 * events, raised from the buttons' events, so a listener needs no access to the buttons.
 */
#include "train/UI/Tutorial/TutorialWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "train/UI/Buttons/BuyButton.h"

#include <cassert>
#include <stdexcept>

namespace Scripts::UI::Tutorial {

TutorialWindow::TutorialWindow(Links links) : links(std::move(links)) {
    assert(!this->links.upgradeButtons.empty());
}

void TutorialWindow::Created() {
    links.buyWeapon->OnBought.Subscribe(*this, [this] { OnWeaponBuy.Raise(); });
}

void TutorialWindow::SetState(TutorialWindowState tutorialWindowState, const std::string& infoText) {
    // Comes first because the state methods only switch things on; this clears what the previous
    // state left unlocked or pointed at.
    EnableBaseButtons(false);
    EnableTutorialText(infoText);
    switch (tutorialWindowState) {
        case TutorialWindowState::BuyWeapon: BuyWeapon(); return;
        case TutorialWindowState::StartWave: StartWave(); return;
        // These two show only the hint, and every base button stays locked.
        case TutorialWindowState::TapTutorial:
        case TutorialWindowState::MergeWeapons: return;
        case TutorialWindowState::UpgradePanel: UpgradePanel(); return;
        case TutorialWindowState::UpgradeDamage: UpgradeDamage(); return;
        case TutorialWindowState::CLoseUpgradeWindow: CloseUpgradeWindow(); return;
        // Frees all the buttons; the pointers stay hidden, because EnableBaseButtons hides them
        // whichever flag it gets.
        case TutorialWindowState::Nothing: EnableBaseButtons(true); return;
    }
    // Each listed state returns from the switch, so only a value outside the enum gets here.
    throw std::out_of_range("tutorialWindowState");
}

void TutorialWindow::EnableBaseButtons(bool isEnabled) {
    links.buyWeapon->links.button->SetInteractable(isEnabled);
    links.startWave->SetInteractable(isEnabled);
    links.upgradeButton->SetInteractable(isEnabled);
    links.closeUpgradeButton->SetInteractable(isEnabled);
    for (Buttons::BuyButton* button : links.upgradeButtons) button->links.button->SetInteractable(isEnabled);
    // Not tied to isEnabled: a state that wants its pointer must show it after this call.
    for (engine::SceneObject* pointer : {links.weaponPointer, links.startWavePointer,
                                         links.upgradeButtonPointer, links.upgradeDamagePointer})
        pointer->SetActive(false);
}

void TutorialWindow::EnableTutorialText(const std::string& text) {
    links.tutorialTextObject->SetActive(!text.empty());
    links.tutorialText->SetText(text);
}

void TutorialWindow::BuyWeapon() {
    links.buyWeapon->links.button->SetInteractable(true);
    links.weaponPointer->SetActive(true);
}

void TutorialWindow::StartWave() {
    links.startWave->SetInteractable(true);
    links.startWavePointer->SetActive(true);
    // The click only hides the pointer; unlike the upgrade states, this one raises no event of the
    // window.
    links.startWave->Clicked.Subscribe(*this, [this] { links.startWavePointer->SetActive(false); });
}

void TutorialWindow::UpgradePanel() {
    links.upgradeButton->SetInteractable(true);
    links.upgradeButtonPointer->SetActive(true);
    links.upgradeButton->Clicked.Subscribe(*this, [this] { OnUpgradeMenuOpen.Raise(); });
}

void TutorialWindow::UpgradeDamage() {
    links.upgradeDamagePointer->SetActive(true);
    // Relies on the list's order and on it not being empty, which the constructor asserts. The
    // other upgrade buttons stay locked.
    Buttons::BuyButton& damage = *links.upgradeButtons.front();
    damage.links.button->SetInteractable(true);
    damage.OnBought.Subscribe(*this, [this] { OnUpgradeDamage.Raise(); });
}

// This state has no pointer; it only unlocks the close button and reports the click.
void TutorialWindow::CloseUpgradeWindow() {
    links.closeUpgradeButton->SetInteractable(true);
    links.closeUpgradeButton->Clicked.Subscribe(*this, [this] { OnUpgradeClose.Raise(); });
}

}  // namespace Scripts::UI::Tutorial
