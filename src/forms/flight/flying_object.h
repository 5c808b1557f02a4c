#pragma once
// Marks a flying object.
#include "platform/core/engine.h"

class FlyingObject : public sp::Component {
  SP_COMPONENT(FlyingObject)
};
