#pragma once
// Keeps the cross-promotion icon hidden for as long as this object is active.
#include "platform/core/engine.h"

class DisableCPIconIfEnabled : public sp::Component {
  SP_COMPONENT(DisableCPIconIfEnabled)
 public:
  sp::Ref<sp::SceneObject> cpIcon{"cpIcon"};

  void onUpdate() override {
    if (cpIcon->activeSelf()) cpIcon->setActive(false);
  }
};
