/*
 * A plain triple of per-kind counts, each zero unless given, either passed together in the order
 * usual, fast, big or written straight to the public fields and read back through the getters.
 */
#pragma once

#include <cstdint>

namespace Scripts::Levels {

// How many zombies of each kind.
class ZombieCount final {
public:
    ZombieCount() = default;
    ZombieCount(std::int32_t usual, std::int32_t fast, std::int32_t big)
        : usualZombieCount(usual), fastZombieCount(fast), bigZombieCount(big) {}

    std::int32_t UsualZombieCount() const { return usualZombieCount; }
    std::int32_t FastZombieCount() const { return fastZombieCount; }
    std::int32_t BigZombieCount() const { return bigZombieCount; }

    std::int32_t usualZombieCount = 0;
    std::int32_t fastZombieCount = 0;
    std::int32_t bigZombieCount = 0;
};

}  // namespace Scripts::Levels
