#pragma once
// The game's physics layers (docs/architecture/level.md has the table of who collides).
// The static city stays on the default layer: it is what the navigation mesh is built from.
#include <cstdint>

#include "platform/physics/layers.h"

namespace layers {
inline constexpr int kCity = sp::kDefaultLayer;  // streets, sidewalks, buildings, ramps
inline constexpr int kPlayer = 8;                // every player form
inline constexpr int kEnemy = 9;                 // robots, mechs, turrets, soldiers, dragons
inline constexpr int kTrigger = 10;              // pickups, reach points, other triggers
inline constexpr int kProjectile = 11;           // bullets, missiles, fireballs
inline constexpr int kScenery = 12;              // destructible scenery, civilians, traffic
// The navigation mesh is built from the city only.
inline constexpr std::uint32_t kNavSources = sp::layerBit(kCity);
}  // namespace layers
