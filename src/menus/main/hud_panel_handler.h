#pragma once
// The title bar and currency bar shown in the menu and in levels: coins, nitro, the coins still
// missing for the next car and robot, the window title and a back button. It lives on the first
// scene's permanent canvas, so it survives every load.
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_snapshot.h"
#include "platform/ui/text.h"

class HudPanelHandler : public sp::Component {
  SP_COMPONENT(HudPanelHandler)
 public:
  sp::Ref<sp::Text> coinText{"coinText"};
  sp::Ref<sp::Text> fuelText{"fuelText"};
  sp::Ref<sp::Text> carCoinsToGo{"carCoinsToGo"};
  sp::Ref<sp::Text> robotCoinsToGo{"robotCoinsToGo"};
  sp::Ref<sp::SceneObject> powerPanel{"powerPanel"};
  sp::Ref<sp::Image> powerPanelFiller{"powerPanelFiller"};
  sp::Ref<sp::SceneObject> hudPanel{"hudPanel"};
  sp::Ref<sp::Text> windowTitle{"windowTitle"};
  sp::Ref<sp::SceneObject> backButton{"backButton"};

  // Coins and nitro of the game state, and the distance to the next locked car and robot.
  void refreshView();
  void showHudPanel(bool shouldShowBackButton);
  void hideHudPanel();
  void changeTitle(const std::string& title);
  // Back to the menu's main panel; in a scene without the menu it only logs.
  void backButtonPressed();

  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;

  // In levels the bar is slim, so it covers little of the play: everything in it at this share
  // of its menu size, its top edge kept; the power panel just under it.
  static constexpr float kSlimShare = 0.55f;
  void setSlim(bool slim);
  bool slim() const { return slim_; }

 private:
  sp::LayoutSnapshot barLayout_, powerLayout_;
  bool slim_ = false;
  void sceneChanged(const std::string& oldName, const std::string& newName);
  int sceneListener_ = 0;
};
