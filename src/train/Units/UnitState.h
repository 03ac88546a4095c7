#pragma once

#include <cstdint>

namespace Scripts::Units {

// A zombie's behaviour, and the animator state it plays.
enum class UnitState : std::int32_t {
    Idle = 0,     // "Idle"; nothing in the game asks for it
    Run = 1,      // "Run"
    Attack = 2,   // "Attack"
    Victory = 3,  // "Climb"
};

}  // namespace Scripts::Units
