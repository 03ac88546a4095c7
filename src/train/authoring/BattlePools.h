#pragma once

#include "train/authoring/BattleContent.h"

namespace engine {
class ObjectPool;
}

namespace Scripts::authoring {

// Registers the pools of the battle, each template naming its own pool: bullets and shells,
// pellets and bursts (muzzle flashes, shells, impacts) and the damage numbers. A pool that
// runs dry builds one more: a shot is never lost to a full pool, and the pool stays at the
// battle's peak from then on.
void RegisterBattlePools(engine::ObjectPool& pools, const BattleContent& content);

}  // namespace Scripts::authoring
