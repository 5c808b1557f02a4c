#include "enemies/pickup.h"

namespace {
struct Statics {
  sp::Event<PickupType, Pickup*> triggered;
  sp::Event<PickupType, Pickup*> outOfView;
};
sp::PerEngine<Statics> statics;
}  // namespace

const char* pickupTypeName(PickupType type) {
  switch (type) {
    case PickupType::COIN:
      return "COIN";
    case PickupType::DIAMOND:
      return "DIAMOND";
    case PickupType::WEAPON:
      return "WEAPON";
    case PickupType::HEALTH:
      return "HEALTH";
    case PickupType::RAMP:
      return "RAMP";
  }
  return "UNKNOWN";
}

sp::Event<PickupType, Pickup*>& Pickup::PickupTriggeredEvent() {
  return statics->triggered;
}
sp::Event<PickupType, Pickup*>& Pickup::PickupOutOfCameraViewEvent() {
  return statics->outOfView;
}
