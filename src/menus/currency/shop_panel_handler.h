#pragma once
// The shop panel that opens when money is short: done and no-thanks close it, the double offer
// starts a gift.
#include "menus/main/ui_panel_interfaces.h"
#include "platform/core/engine.h"

class ShopPanelHandler : public sp::Component, public IUIPanelInterface {
  SP_COMPONENT(ShopPanelHandler)
 public:
  void panelEnabled() override;
  void doneButtonPressed();
  void noThanksButtonPressed();
  void doubleOrNothingButtonPressed();
};
