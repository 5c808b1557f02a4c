#include "career/global_gift_manager.h"

#include <algorithm>
#include <cstdio>

#include "career/game_state_controller.h"
#include "career/global_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/tween/targets.h"

namespace {
void setShown(const sp::Ref<sp::SceneObject>& o, bool on) {
  if (sp::SceneObject* obj = o.get()) obj->setActive(on);
}
void setShown(const sp::Ref<sp::Image>& image, bool on) {
  if (sp::Image* i = image.get()) i->object().setActive(on);
}
}  // namespace

int GlobalGiftManager::rewardOf(int giftIndex) {
  switch (giftIndex) {
    case 0:
      return 100;
    case 1:
      return 500;
    default:
      return 0;
  }
}

void GlobalGiftManager::onCreate() {
  engine().stateDump().offer("gift", *this);
}

void GlobalGiftManager::initGiftSystemAndGiveGift(int giftIndex, bool randomGift,
                                                  std::function<void(bool)> returnFunc) {
  returnAction = std::move(returnFunc);
  canvas->setActive(true);
  if (randomGift) {
    // With no panels a random gift is gift 0.
    int count = static_cast<int>(giftPanels.size());
    giftIndex = count > 0 ? sp::random().range(0, count) : 0;
  }
  currentGiftIndex = giftIndex;

  // Opening again restarts the picture; the old growth must not finish over the new one.
  grow_.kill();
  sp::Image& image = *giftImage;
  image.object().setActive(true);
  image.transform().setLocalScale(sp::Vec3(0.001f));
  grow_ = sp::tween::scaleTo(image.transform(), 1.5f, 1.f).onComplete([this] {
    setShown(giftImage, false);
    setShown(giftClaimText, true);
    setShown(giftClaimButton, true);
    setShown(closeButton, true);
  });
}

void GlobalGiftManager::claimButtonPressed() {
  returnValue = true;
  setShown(giftClaimText, false);
  setShown(giftClaimButton, false);
  setShown(closeButton, false);
  setShown(timerPanel, true);
  if (currentGiftIndex >= 0 && currentGiftIndex < static_cast<int>(giftPanels.size()))
    setShown(giftPanels[currentGiftIndex], true);
  else
    sp::log::warn("GlobalGiftManager: no panel for gift ", currentGiftIndex);

  if (int coins = rewardOf(currentGiftIndex))
    GlobalGameManager::root().stateController().addToCoins(coins);

  startTimer = true;
  timerValue = 3.f;
}

void GlobalGiftManager::closeButtonPressed() {
  returnValue = false;
  cleanUp();
}

void GlobalGiftManager::onUpdate() {
  if (!startTimer) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.0fs", std::clamp(timerValue, 0.f, 6.f));
  if (sp::Text* t = timerText.get()) t->setText(buf);
  timerValue -= sp::time().deltaTime();
  if (timerValue <= 0.f) cleanUp();
}

void GlobalGiftManager::cleanUp() {
  setShown(timerPanel, false);
  startTimer = false;
  if (sp::Text* t = timerText.get()) t->setText("-");
  setShown(giftImage, false);
  setShown(canvas, false);
  setShown(giftClaimText, false);
  setShown(giftClaimButton, false);
  setShown(closeButton, false);
  setShown(timerPanel, false);
  // Cleared before the call, so a callback that opens the pop-up again keeps its own.
  bool result = returnValue;
  std::function<void(bool)> action = std::move(returnAction);
  returnValue = false;
  returnAction = nullptr;
  if (action) action(result);
}
