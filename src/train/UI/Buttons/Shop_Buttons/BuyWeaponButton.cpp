/*
 * Adds a free-slot condition to the base purchase and has the slot manager create the turret once
 * the base step is done.
 */
#include "train/UI/Buttons/Shop_Buttons/BuyWeaponButton.h"

#include "engine/core/Container.h"
#include "train/Slot_Logic/SlotManager.h"

namespace Scripts::UI::Buttons::Shop_Buttons {

void BuyWeaponButton::Inject(engine::Container& container) {
    // Fills the base's wallet and store pointers, which would otherwise stay null.
    BuyButton::Inject(container);
    _slotManager = &container.Resolve<Slot_Logic::SlotManager>();
}

bool BuyWeaponButton::CanBeBought() const {
    return IsEnoughMoney() && _slotManager->HasFreePlace();
}

// OnBought is raised before the turret exists.
void BuyWeaponButton::ClickEvent() {
    BuyButton::ClickEvent();
    _slotManager->CreateNewWeapon(weaponSettings.weaponLevel - 1);
}

}  // namespace Scripts::UI::Buttons::Shop_Buttons
