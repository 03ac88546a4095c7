#pragma once

#include <cstdint>

namespace Scripts::Weapons {

enum class WeaponState : std::int32_t {
    Idle = 0,    // preparation and after the level
    Attack = 1,  // the battle
};

}  // namespace Scripts::Weapons
