#pragma once
// The flying vehicle's flight model; the level reaches its wings and weapons.
#include "platform/core/engine.h"

class FlightSystem : public sp::Component {
  SP_COMPONENT(FlightSystem)
 public:
  bool wingsOpen = false;
  void OpenWingsRoutine(bool open);
};
