#pragma once

#include <cstdint>

namespace Scripts::Levels {

// Indexes the track generator's chunk sets and light set-ups.
enum class LevelLocation : std::int32_t {
    Wasteland = 0,
    Metropolis = 1,
};

inline constexpr int LevelLocationCount = 2;

}  // namespace Scripts::Levels
