#pragma once

#include <optional>
#include <string_view>

namespace app {

// How the autoplay bot plays the train game.
enum class AutoplayPolicy {
    // Buys what it can afford, merges equal turrets, buys upgrades, taps in the last wave and
    // presses multiply at the best zone.
    Buyer,
    // Only presses start and restart: a check that the game is not won by waiting.
    Idle,
};

inline std::optional<AutoplayPolicy> ParseAutoplayPolicy(std::string_view name) {
    if (name == "buyer") return AutoplayPolicy::Buyer;
    if (name == "idle") return AutoplayPolicy::Idle;
    return std::nullopt;
}

}  // namespace app
