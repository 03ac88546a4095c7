#pragma once

#include "train/Units/ZombieTemplate.h"
#include "train/authoring/BattleContent.h"

namespace Scripts::authoring {

// Across the zombie's trigger box, in its own units (times its scale in the world).
inline constexpr float ZombieTriggerWidth = 0.7f;

// A zombie kind: the body at child 0 with the description of the ragdoll's limbs (built when
// it dies), the shoot point and the dust on it, the trigger box, the mover and the animator
// with "Idle", "Run", "Attack" (whose hit calls Attack) and "Climb".
Units::ZombieTemplate MakeZombieTemplate(const ZombieContent& content);

}  // namespace Scripts::authoring
