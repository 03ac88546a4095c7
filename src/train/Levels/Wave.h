#pragma once

#include "train/Levels/ZombieCount.h"

#include <vector>

namespace Scripts::Levels {

class SubWave final {
public:
    float TimeBetweenZombie() const { return timeBetweenZombie; }
    float TimeBetweenWaves() const { return timeBetweenWaves; }
    const Levels::ZombieCount& ZombieCount() const { return zombieCount; }

    float timeBetweenZombie = 0.5f;  // wait after each spawned zombie
    float timeBetweenWaves = 2.0f;   // pause after the sub-wave
    Levels::ZombieCount zombieCount;
};

class Wave final {
public:
    float TimeBetweenWaves() const { return timeBetweenWaves; }
    float SpeedMultiplier() const { return speedMultiplier; }

    std::vector<SubWave> subWaves;
    float timeBetweenWaves = 4.0f;  // pause after the wave
    float speedMultiplier = 1.0f;   // given to every zombie of the wave
};

}  // namespace Scripts::Levels
