/*
 * Totals a level's zombies by walking its waves anew on each call; sub-waves with 3 and 4 usual
 * zombies give 7.
 */
#include "train/Levels/Level.h"

namespace Scripts::Levels {

ZombieCount Level::ZombieCount() const {
    // Qualified because the method's name hides the type inside the class.
    Levels::ZombieCount sum;
    for (const auto& wave : zombiesWaves) {
        for (const SubWave& subWave : wave->subWaves) {
            sum.usualZombieCount += subWave.zombieCount.usualZombieCount;
            sum.fastZombieCount += subWave.zombieCount.fastZombieCount;
            sum.bigZombieCount += subWave.zombieCount.bigZombieCount;
        }
    }
    return sum;
}

}  // namespace Scripts::Levels
