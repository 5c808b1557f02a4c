#pragma once
// Placed beside the boost sound; no behaviour.
#include "platform/core/engine.h"

class EnableBoostSourceDuringBoost : public sp::Component {
  SP_COMPONENT(EnableBoostSourceDuringBoost)
};
