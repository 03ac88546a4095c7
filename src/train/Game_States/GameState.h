/*
 * Names the phases of a level; GameStateManager accepts no change after Victory or Fail.
 */
#pragma once

#include <cstdint>

namespace Scripts::Game_States {

enum class GameState : std::int32_t {
    PrepareToBattle = 0,
    Battle = 1,
    Victory = 2,  // final
    Fail = 3,     // final
};

}  // namespace Scripts::Game_States
