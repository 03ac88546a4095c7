/*
 * Keeps the counts last shown and passes them to three counters. Both the list overload and
 * RemoveZombie build a new record and hand it to the first UpdatePanel, the one place that stores
 * and draws.
 */
#include "train/UI/Displays/ZombieTable.h"

#include "train/UI/Displays/ZombieDisplay.h"

#include <stdexcept>

namespace Scripts::UI::Displays {

namespace {

// Returns a reference into the caller's record, so ++ and -- change that record directly.
// CountTypes is no real kind and ends at the throw, like a value outside the enum.
std::int32_t& CountOf(Levels::ZombieCount& count, Units::ZombieType zombieType) {
    switch (zombieType) {
        case Units::ZombieType::Usual:
            return count.usualZombieCount;
        case Units::ZombieType::Fast:
            return count.fastZombieCount;
        case Units::ZombieType::Big:
            return count.bigZombieCount;
        case Units::ZombieType::CountTypes:
            break;
    }
    throw std::out_of_range("zombieType");
}

}  // namespace

void ZombieTable::UpdatePanel(const Levels::ZombieCount& zombieCount) {
    _zombieCount = zombieCount;
    links.usualZombieCount->UpdateCount(zombieCount.UsualZombieCount());
    links.fastZombieCount->UpdateCount(zombieCount.FastZombieCount());
    links.bigZombieCount->UpdateCount(zombieCount.BigZombieCount());
}

void ZombieTable::UpdatePanel(std::span<const Units::ZombieType> zombies) {
    Levels::ZombieCount counted;
    // A throw here leaves the panel as it was, since only the local record has been touched.
    for (const Units::ZombieType zombieType : zombies) ++CountOf(counted, zombieType);
    UpdatePanel(counted);
}

void ZombieTable::RemoveZombie(Units::ZombieType zombieType) {
    Levels::ZombieCount fewer = _zombieCount;
    --CountOf(fewer, zombieType);
    UpdatePanel(fewer);
}

}  // namespace Scripts::UI::Displays
