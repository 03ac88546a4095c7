#pragma once

#include <cstdint>

namespace Scripts::Units {

enum class ZombieType : std::int32_t {
    Usual = 0,
    Fast = 1,
    Big = 2,
    CountTypes = 3,  // the number of kinds, never the kind of a unit
};

}  // namespace Scripts::Units
