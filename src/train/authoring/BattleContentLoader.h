#pragma once

#include "train/authoring/BattleContent.h"

#include <filesystem>

namespace Scripts::authoring {

// Reads battle.json: zombies, turrets, projectiles, effects and their pools. Throws
// engine::ContentError naming the file, the place and what was expected, also for a pool
// that a template names and no entry defines, and for a spawn spread so wide that a zombie
// would run past a train of that width without touching it.
BattleContent LoadBattleContent(const std::filesystem::path& file, float trainWidth);

}  // namespace Scripts::authoring
