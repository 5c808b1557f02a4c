#pragma once
// The gift pop-up: grows a gift picture over any screen, offers claim and close, and after a
// claim grants the gift's game-state coins and closes itself after a short countdown.
#include <functional>
#include <vector>

#include "foundation/singleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

class GlobalGiftManager : public Singleton<GlobalGiftManager> {
  SP_COMPONENT(GlobalGiftManager)
 public:
  sp::Ref<sp::Text> timerText{"timerText"};
  sp::Ref<sp::Image> giftImage{"giftImage"};
  sp::Ref<sp::SceneObject> canvas{"canvas"};
  // One panel per gift kind, by gift index.
  std::vector<sp::Ref<sp::SceneObject>> giftPanels;
  sp::Ref<sp::SceneObject> giftClaimText{"giftClaimText"};
  sp::Ref<sp::SceneObject> giftClaimButton{"giftClaimButton"};
  sp::Ref<sp::SceneObject> closeButton{"closeButton"};
  sp::Ref<sp::SceneObject> timerPanel{"timerPanel"};
  int currentGiftIndex = 0;
  bool startTimer = false;
  float timerValue = 3.f;
  bool returnValue = false;
  std::function<void(bool)> returnAction;

  // Game-state coins of each gift index; other indices give nothing.
  static int rewardOf(int giftIndex);

  void initGiftSystemAndGiveGift(int giftIndex, bool randomGift,
                                 std::function<void(bool)> returnFunc);
  void claimButtonPressed();
  void closeButtonPressed();

  // The countdown.
  void onUpdate() override;
  void onCreate() override;

 protected:
  void OnApplicationQuitCallback() override {}
  void OnEnableCallback() override {}

 private:
  void cleanUp();
  sp::Tween grow_;
};
