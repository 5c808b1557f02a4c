#include "level/screens/ui_manager.h"

#include "services/custom_ads_manager.h"
#include "services/x_promotion.h"
#include "services/yelk_analytics_manager.h"

namespace {
struct UiManagerStatics {
  sp::Ref<UIManager> instance;
  sp::Event<const std::string&> shown;
};
sp::PerEngine<UiManagerStatics> uiManagerStatics;
}  // namespace

UIManager* UIManager::instance() {
  return uiManagerStatics->instance.get();
}

sp::Event<const std::string&>& UIManager::screenShown() {
  return uiManagerStatics->shown;
}

const char* UIManager::panelNameFor(UIState state) {
  switch (state) {
    case UIState::pause:
      return "pause";
    case UIState::gamePlay:
    case UIState::resume:
      return "gamePlay";
    case UIState::levelComplete:
    case UIState::levelCompleteVideoPanel:
      return "levelComplete";
    case UIState::levelFail:
      return "levelFail";
    case UIState::rewardedVideo:
      return "rewardedVideo";
    case UIState::rateUS:
      return "rateUsPanel";
  }
  return "";
}

void UIManager::onCreate() {
  uiManagerStatics->instance = this;
  XPromotion::levelCompleteRequested().add([this] { UIHandler(UIState::levelComplete); }, this);
}

void UIManager::ResetAll() {
  for (auto* p : {&pause, &gamePlay, &levelComplete, &levelFail, &rewardedVideo,
                  &levelCompleteVideoPane, &rateUsPanel})
    if (auto* o = p->get()) o->setActive(false);
}

void UIManager::UIHandler(UIState state) {
  sp::Ref<sp::SceneObject>* panel = nullptr;
  switch (state) {
    case UIState::pause:
      panel = &pause;
      break;
    case UIState::gamePlay:
    case UIState::resume:
      panel = &gamePlay;
      break;
    case UIState::levelComplete:
    case UIState::levelCompleteVideoPanel:
      panel = &levelComplete;
      break;
    case UIState::levelFail:
      panel = &levelFail;
      break;
    case UIState::rewardedVideo:
      panel = &rewardedVideo;
      break;
    case UIState::rateUS:
      panel = &rateUsPanel;
      break;
  }
  if (!panel) return;
  // The level's end in the log, for a bug report and for a script driving the window.
  if (state == UIState::levelComplete || state == UIState::levelFail)
    sp::log::info(state == UIState::levelFail ? "Level failed" : "Level complete");
  ResetAll();
  if (auto* o = panel->get()) o->setActive(true);
  if (state == UIState::rewardedVideo)
    YelkAnalyticsManager::reportGeneralEvent("HealthPopUp", "Open", 1);
  if (state == UIState::rateUS) YelkAnalyticsManager::reportGeneralEvent("RateUs", "Opened", 1);
  screenShown().raise(panelNameFor(state));
}

std::string UIManager::visiblePanel() const {
  const std::pair<const sp::Ref<sp::SceneObject>*, const char*> panels[] = {
      {&pause, "pause"},
      {&gamePlay, "gamePlay"},
      {&levelComplete, "levelComplete"},
      {&levelFail, "levelFail"},
      {&rewardedVideo, "rewardedVideo"},
      {&rateUsPanel, "rateUsPanel"}};
  for (auto& [ref, name] : panels)
    if (auto* o = ref->get(); o && o->activeSelf()) return name;
  return "";
}

void UIManager::powerupYesPressed() {
  YelkAnalyticsManager::reportGeneralEvent("PowerupPanel:YesPressed");
  if (auto* p = inititalPowerUpPanel.get()) p->setActive(false);
  engine().time().setTimeScale(1.f);
}

void UIManager::powerUpClosePressed() {
  YelkAnalyticsManager::reportGeneralEvent("PowerupPanel:NoPressed");
  if (auto* p = inititalPowerUpPanel.get()) p->setActive(false);
  engine().time().setTimeScale(1.f);
}

void ReviveOfferScreen::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &ReviveOfferScreen::OncompleteRewardVideo);
}

void ReviveOfferScreen::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this,
                                                    &ReviveOfferScreen::OncompleteRewardVideo);
}

void ReviveOfferScreen::OncompleteRewardVideo() {
  const int code = engine().prefs().getInt("RewardNo", 0);
  if (code < 6 || code > 8) return;
  if (auto* ui = UIManager::instance()) ui->UIHandler(UIState::gamePlay);
}
