#pragma once

#include "app/bots/LevelRecord.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A small SVG of an autoplay run: the money after each level and each level's battle time, a
// bar per level, green for a win and red for a loss.
std::string BalanceChart(const std::vector<LevelRecord>& records);
// Writes the chart; false when the file cannot be written.
bool WriteBalanceChart(const std::filesystem::path& file, const std::vector<LevelRecord>& records);

}  // namespace app
