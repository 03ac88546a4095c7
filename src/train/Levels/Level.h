#pragma once

#include "train/Levels/LevelLocation.h"
#include "train/Levels/Wave.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Scripts::Levels {

// One authored level: where it is played and which waves come.
class Level final {
public:
    using WaveList = std::vector<std::shared_ptr<const Wave>>;

    Levels::LevelLocation LevelLocation() const { return levelLocation; }
    // A fresh list on every read; the waves themselves are shared.
    WaveList ZombiesWaves() const { return zombiesWaves; }
    // The counts of every sub-wave of every wave, summed per kind.
    Levels::ZombieCount ZombieCount() const;

    Levels::LevelLocation levelLocation = Levels::LevelLocation::Wasteland;
    WaveList zombiesWaves;
    std::int32_t index = 0;  // 1-based position in the level list, set when loaded
};

}  // namespace Scripts::Levels
