#include "app/bots/LevelRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace app {

std::string LevelRecord::ToJson() const {
    // Whole milliseconds, so that the line reads the same on every machine.
    const double rounded = std::round(seconds * 1000.0) / 1000.0;
    const nlohmann::ordered_json line = {
        {"level", level},
        {"won", won},
        {"seconds", rounded},
        {"money_before", moneyBefore},
        {"money_after", moneyAfter},
        {"turrets", turrets},
        {"killed", {{"usual", killed[0]}, {"fast", killed[1]}, {"big", killed[2]}}},
    };
    return line.dump();
}

}  // namespace app
