#pragma once

#include <cstdint>

namespace Scripts::Tutorial {

// The saved step of the tutorial; the three levels of it in order.
enum class TutorialStates : std::int32_t {
    BuyFirstWeapon = 0,
    StartFirstLevel = 1,
    BuySecondWeapon = 2,
    MergeWeapons = 3,
    StartSecondLevel = 4,
    OpenUpgradeMenu = 5,
    UpgradeDamage = 6,
    CloseUpgradeWindow = 7,
    BuyThirdWeapon = 8,
    Finished = 9,
};

}  // namespace Scripts::Tutorial
