#pragma once
// The arena screen: the catalog's levels by section and number, bought with garage coins; its
// play button loads the arena scene.
#include <string>
#include <vector>

#include "menus/main/ui_panel_interfaces.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ArenaSelectionPanelHandler : public sp::Component, public IUIPanelInterface {
  SP_COMPONENT(ArenaSelectionPanelHandler)
 public:
  static constexpr const char* kArenaScene = "GamePlay_Pelmo_New 2";

  std::vector<sp::Ref<sp::Image>> allLevelImages;
  // One per catalog level, in catalog key order.
  std::vector<sp::Ref<sp::Image>> allLockedImages;
  sp::Ref<sp::Image> bigThumbImage{"bigThumbImage"};
  sp::Ref<sp::SceneObject> playButton{"playButton"};
  sp::Ref<sp::SceneObject> buyButton{"buyButton"};
  sp::Ref<sp::Text> priceText{"priceText"};
  int currentlySelectedLevelIndex = 0;
  int currentlySelectedSectionIndex = 0;

  void panelEnabled() override;
  void arenaBtnClicked(int index);
  void playButtonPressed();
  // Buys the shown level at its catalog cost; an unlocked or unknown level is left alone.
  void buyButtonPressed();
  bool showAppropriateButton();
  void setAppropriateLocks();
  std::string currentKey() const;

 private:
  void showPicture(int index);
};
