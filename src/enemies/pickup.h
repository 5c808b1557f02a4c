#pragma once
// A pickup in the city (coin, gem, weapon, health, ramp). The level manager, the coins display
// and the pickup spawner hear its notices.
#include <cstdint>

#include "platform/core/engine.h"

enum class PickupType : std::int32_t { COIN = 0, DIAMOND = 1, WEAPON = 2, HEALTH = 3, RAMP = 4 };

const char* pickupTypeName(PickupType type);

class Pickup : public sp::Component {
  SP_COMPONENT(Pickup)
 public:
  static sp::Event<PickupType, Pickup*>& PickupTriggeredEvent();
  static sp::Event<PickupType, Pickup*>& PickupOutOfCameraViewEvent();

  PickupType pickupType = PickupType::COIN;
};
