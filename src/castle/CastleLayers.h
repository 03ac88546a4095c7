#pragma once

#include "engine/physics/LayerMask.h"

// The collision layers of the castle scene. Units are the hero, the followers and the enemies;
// grid cells sit on their own layer so that the placement ray passes through them.
namespace CastleLayers {
inline constexpr int Units = 8;
inline constexpr int Grid = 9;
inline constexpr engine::LayerMask PlacementMask = engine::LayerMask::Of(Units);
}  // namespace CastleLayers
