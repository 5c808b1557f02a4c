#pragma once
// Shows one in-level screen at a time. Panel names (the dump, auto.quitOn): "pause",
// "gamePlay", "levelComplete", "levelFail", "rewardedVideo", "rateUsPanel".
#include <string>

#include "level/screens/ui_state.h"
#include "platform/core/engine.h"

class UIManager : public sp::Component {
  SP_COMPONENT(UIManager)
 public:
  static UIManager* instance();
  // Raised after a screen request has been shown, with the name of the panel now visible.
  static sp::Event<const std::string&>& screenShown();
  // The panel a request shows, or empty for a value outside 0..7.
  static const char* panelNameFor(UIState state);

  sp::Ref<sp::SceneObject> pause{"pause"};
  sp::Ref<sp::SceneObject> gamePlay{"gamePlay"};
  sp::Ref<sp::SceneObject> levelComplete{"levelComplete"};
  sp::Ref<sp::SceneObject> levelFail{"levelFail"};
  sp::Ref<sp::SceneObject> rewardedVideo{"rewardedVideo"};
  sp::Ref<sp::SceneObject> levelCompleteVideoPane{"levelCompleteVideoPane"};
  sp::Ref<sp::SceneObject> rateUsPanel{"rateUsPanel"};
  sp::Ref<sp::SceneObject> inititalPowerUpPanel{"inititalPowerUpPanel"};
  UIState uiState = UIState::gamePlay;

  void UIHandler(UIState state);
  void ResetAll();
  void powerupYesPressed();
  void powerUpClosePressed();

  // The name of the visible screen panel (one over the playing HUD wins), or empty.
  std::string visiblePanel() const;

  void onCreate() override;
};

// On a screen that offers a revive video: when the video completes with a revive code (6, 7,
// 8), the level manager has revived the player; this takes the player back to the HUD.
class ReviveOfferScreen : public sp::Component {
  SP_COMPONENT(ReviveOfferScreen)
 public:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void OncompleteRewardVideo();
};
