/*
 * Restores every slot at the start and then keeps a list of the free ones, which answers whether a
 * purchase has room. Slots report their own changes through RefreshSlots, while CreateNewWeapon
 * updates the list directly.
 */
#include "train/Slot_Logic/SlotManager.h"

#include "train/Slot_Logic/Slot.h"

#include <vector>
#include <stdexcept>

namespace Scripts::Slot_Logic {

void SlotManager::Started() {
    _emptySlots.clear();
    for (Slot* slot : links.slots) {
        slot->Init();
        switch (slot->State()) {
            case SlotState::Empty:
                _emptySlots.push_back(slot);
                continue;
            case SlotState::Busy:
                continue;
        }
        // Both known states continue the loop, so only a value outside the enum gets here.
        throw std::out_of_range("slot");
    }
    if (_isTutorialArrows) ShowTutorialArrows(true);
}

void SlotManager::RefreshSlots(Slot& weaponSLot) {
    // Erasing first keeps a slot that reports Empty twice from being listed twice.
    std::erase(_emptySlots, &weaponSLot);
    switch (weaponSLot.State()) {
        case SlotState::Busy:
            break;
        case SlotState::Empty:
            _emptySlots.push_back(&weaponSLot);
            break;
        default:
            throw std::out_of_range("weaponSLot");
    }
    if (_isTutorialArrows) ShowTutorialArrows(true);
}

// The arrows are not refreshed here: a bought turret gets its arrow at the next slot change.
void SlotManager::CreateNewWeapon(std::int32_t targetLevel) {
    if (!HasFreePlace()) return;
    // Walks the linked order instead of _emptySlots, whose order changes as slots are freed.
    for (Slot* slot : links.slots) {
        if (slot->State() != SlotState::Empty) continue;
        slot->SpawnWeapon(targetLevel, true);
        std::erase(_emptySlots, slot);
        return;
    }
}

std::int32_t SlotManager::WeaponsHealthSum() const {
    std::int32_t sum = 0;
    for (const Slot* slot : links.slots) sum += slot->WeaponHealth();
    return sum;
}

void SlotManager::ShowTutorialArrows(bool isShown) {
    // Remembered so that later slot changes refresh the arrows too.
    _isTutorialArrows = isShown;
    for (Slot* slot : links.slots) slot->EnablePointer(isShown);
}

}  // namespace Scripts::Slot_Logic
