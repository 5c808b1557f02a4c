#pragma once
// Marks the flying vehicle as the flight camera's target.
#include "platform/core/engine.h"

class LocalCameraTarget : public sp::Component {
  SP_COMPONENT(LocalCameraTarget)
};
