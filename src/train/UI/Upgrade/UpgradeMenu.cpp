/*
 * Reads each coefficient straight from its upgrade button and stores nothing, so a caller gets the
 * button's present answer at each call. The two panel buttons both lead to ShowUpgradePanel with
 * opposite flags.
 */
#include "train/UI/Upgrade/UpgradeMenu.h"

#include "engine/ui/Button.h"
#include "train/UI/Buttons/Shop_Buttons/UpgradeButton.h"
#include "train/UI/Windows/WindowsManager.h"

namespace Scripts::UI::Upgrade {

float UpgradeMenu::DamageCoefficient() const {
    return links.damageUpgrade->Coefficient();
}

float UpgradeMenu::AltSpeedCoefficient() const {
    return links.speedUpgrade->Coefficient();
}

float UpgradeMenu::IncomeCoefficient() const {
    return links.incomeUpgrade->Coefficient();
}

void UpgradeMenu::Created() {
    links.upgradeButton->Clicked.Subscribe(*this, [this] { ShowUpgradePanel(true); });
    links.closeUpgradeButton->Clicked.Subscribe(*this, [this] { ShowUpgradePanel(false); });
}

// The two groups get opposite flags, so after a call just one of them accepts input.
void UpgradeMenu::ShowUpgradePanel(bool shown) {
    Windows::WindowsManager::CanvasGroupSwap(*links.buyPanel, !shown);
    Windows::WindowsManager::CanvasGroupSwap(*links.upgradePanel, shown);
}

}  // namespace Scripts::UI::Upgrade
