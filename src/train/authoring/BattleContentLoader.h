#pragma once

#include "train/authoring/BattleContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads battle.json: zombies, turrets, projectiles, effects and their pools. Throws
// engine::ContentError naming the file, the place and what was expected, also for a pool
// that a template names and no entry defines.
BattleContent LoadBattleContent(const std::filesystem::path& file);

}  // namespace Scripts::authoring
