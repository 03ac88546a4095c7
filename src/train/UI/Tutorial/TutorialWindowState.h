#pragma once

#include <cstdint>

namespace Scripts::UI::Tutorial {

// What the tutorial window shows and which one base button it leaves usable.
enum class TutorialWindowState : std::int32_t {
    BuyWeapon = 0,
    StartWave = 1,
    TapTutorial = 2,
    MergeWeapons = 3,
    UpgradePanel = 4,
    UpgradeDamage = 5,
    CLoseUpgradeWindow = 6,
    Nothing = 7,
};

}  // namespace Scripts::UI::Tutorial
