#pragma once
// A transformation effect: switches its object off 2 s after it comes on.
#include "platform/core/engine.h"

class TransfomationParticleHandler : public sp::Component {
  SP_COMPONENT(TransfomationParticleHandler)
 public:
  void onEnabled() override { callLater("ToFalse", 2.f, &TransfomationParticleHandler::ToFalse); }
  void ToFalse() { object().setActive(false); }
};
