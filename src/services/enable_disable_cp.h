#pragma once
// On a panel that covers the cross-promotion icon: hides the icon while the panel is shown.
#include "platform/core/engine.h"

class EnableDisableCP : public sp::Component {
  SP_COMPONENT(EnableDisableCP)
 public:
  sp::Ref<sp::SceneObject> CpIcon{"CpIcon"};

  void onEnabled() override { CpIcon->setActive(false); }
  void onDisabled() override { CpIcon->setActive(true); }
};
