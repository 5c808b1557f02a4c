#pragma once
// Opens and closes the shop panel from its buttons; every click is announced first.
#include <vector>

#include "platform/core/engine.h"

class YelkSelectorManager;

enum class ShopBtnType { CLOSE = 6, OPEN = 7, NONE = 8 };

class ShopButton : public sp::Component {
  SP_COMPONENT(ShopButton)
 public:
  ShopBtnType shopBtnType = ShopBtnType::NONE;
};

class ShopScript : public sp::Component {
  SP_COMPONENT(ShopScript)
 public:
  struct ShopUI {
    std::vector<sp::Ref<ShopButton>> shopButtons;
    sp::Ref<sp::SceneObject> shopPanel{"shopPanel"};
    sp::Ref<YelkSelectorManager> robotSelector{"robotSelector"};
  };
  ShopUI shopUI;

  static sp::Event<ShopBtnType>& ShopButtonClickedEvent();

  void ButtonClicked(ShopBtnType btnType);

  void onStart() override;
};

// Turns a claimed daily reward into coins or an unlocked turntable item.
class OnClaimDailyRewardScript : public sp::Component {
  SP_COMPONENT(OnClaimDailyRewardScript)
 public:
  sp::Ref<YelkSelectorManager> robotSelector{"robotSelector"};
  sp::Ref<YelkSelectorManager> vehicleSelector{"vehicleSelector"};

  void ClaimReward(int day, int reward);

  void onEnabled() override;
  void onDisabled() override;
};
