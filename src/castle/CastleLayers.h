#pragma once

#include "engine/physics/LayerMask.h"

// The collision layers of the castle scene. Units are the hero and the followers, enemies have
// their own layer since they never touch each other, and grid cells sit on theirs so that the
// placement ray passes through them.
namespace CastleLayers {
inline constexpr int Units = 8;
inline constexpr int Grid = 9;
inline constexpr int Enemies = 10;
inline constexpr engine::LayerMask PlacementMask = engine::LayerMask::Of(Units);
}  // namespace CastleLayers
