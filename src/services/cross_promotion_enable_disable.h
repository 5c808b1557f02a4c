#pragma once
// Runs designer-wired actions when its object is shown and when it is hidden.
#include "platform/core/engine.h"

class CrossPromotionEnableDisable : public sp::Component {
  SP_COMPONENT(CrossPromotionEnableDisable)
 public:
  sp::ActionList<> onEnableActions;
  sp::ActionList<> onDisableActions;

  void onEnabled() override { onEnableActions.invoke(); }
  void onDisabled() override { onDisableActions.invoke(); }
};
