#pragma once

// How the hero and the melee followers close on an enemy in the fight: they stop this far from
// its centre, with a trigger capsule this wide, so an enemy is touched when its own capsule
// bridges the rest.
namespace MeleeReach {

inline constexpr float StoppingDistance = 3.0f;
inline constexpr float Radius = 1.81f;

}  // namespace MeleeReach
