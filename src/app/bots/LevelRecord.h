#pragma once

#include <array>
#include <string>
#include <vector>

namespace app {

// What one played level of the train game came to, as the autoplay prints it.
struct LevelRecord {
    int level = 0;  // the level number the game showed
    bool won = false;
    double seconds = 0.0;  // of battle, from the start button to victory or failure
    long long moneyBefore = 0;
    long long moneyAfter = 0;  // at the reload, the results' bonus included
    std::vector<int> turrets;  // the turret level of every filled slot at the battle's start
    std::array<int, 3> killed{};  // usual, fast, big

    std::string ToJson() const;
};

}  // namespace app
