#pragma once

#include "train/Weapons/WeaponManager.h"
#include "train/authoring/BattleContent.h"

namespace Scripts::authoring {

// One turret template per level: a base, a gun that turns with its muzzle, the appear and
// destroyed effects, and the kind's own parts (the beam of a laser).
Weapons::WeaponManager::Templates MakeWeaponTemplates(const BattleContent& content);

}  // namespace Scripts::authoring
