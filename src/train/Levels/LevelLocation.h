#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Scripts::Levels {

// Indexes the track generator's chunk sets and light set-ups.
enum class LevelLocation : std::int32_t {
    Wasteland = 0,
    Metropolis = 1,
};

inline constexpr int LevelLocationCount = 2;

// As content names them, in enum order.
inline constexpr std::array<std::string_view, LevelLocationCount> LevelLocationNames{"Wasteland",
                                                                                     "Metropolis"};

}  // namespace Scripts::Levels
