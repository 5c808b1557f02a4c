#pragma once
// Follow cameras keep out of walls: a ray from the target's pivot to where the camera wants to
// be stops at the first solid collider of the mask (the city), and the camera stands just in
// front of it, so a building between the two never hides the target.
#include <cstdint>

#include "platform/core/engine.h"

namespace sp {

inline constexpr float kCameraWallMargin = 0.3f;

// Where a camera wanting `wanted` may stand, seen from `pivot`.
Vec3 clearOfWalls(Engine& engine, const Vec3& pivot, const Vec3& wanted, std::uint32_t mask);

}  // namespace sp
