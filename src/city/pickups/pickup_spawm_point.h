#pragma once
// A place where a pickup may appear (a trigger collider on the pickup layer).
#include <cstdint>

#include "platform/core/engine.h"

class PickupSpawmPoint : public sp::Component {
  SP_COMPONENT(PickupSpawmPoint)
 public:
  bool occupied = false;
  bool canSpawn = false;

  // True when no pickup lies within `radius` on the layers of `sphereCastMask`.
  bool CanSpawnPickup(float radius, std::uint32_t sphereCastMask);
};
