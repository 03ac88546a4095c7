#pragma once

namespace Scripts::Shop {

// The three upgrades, by name; AltSpeed is the attack speed.
enum class UpgradeStats { Damage = 0, AltSpeed = 1, Income = 2 };

}  // namespace Scripts::Shop
