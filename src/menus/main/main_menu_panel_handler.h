#pragma once
// The garage menu's main panel: its video offers, the bottom bar, the stats of the equipped
// car and the equipped car and robot on the plate.
#include <vector>

#include "menus/main/ui_panel_interfaces.h"
#include "platform/core/engine.h"

class MainMenuPanelHandler : public sp::Component, public IUIPanelInterface {
  SP_COMPONENT(MainMenuPanelHandler)
 public:
  std::vector<sp::Ref<sp::SceneObject>> mainMenuVideoButtons;

  void panelEnabled() override;
  // GIFT: hides the second video offer and starts a random gift.
  void achievementsButtonPressed();
  // The UNLOCK and DAILY REWARD offers follow the money and the calendar again.
  void refreshOffers();
};
