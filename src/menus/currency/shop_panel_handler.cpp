#include "menus/currency/shop_panel_handler.h"

#include "career/global_game_manager.h"
#include "career/global_gift_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"

void ShopPanelHandler::onCreate() {
  // Subscribed for the object's whole life: a video may end after the shop closed.
  CustomAdsManager::rewardedVideoCompleted().add(this, &ShopPanelHandler::OncompleteRewardVideo);
}

void ShopPanelHandler::onDestroy() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &ShopPanelHandler::OncompleteRewardVideo);
}

void ShopPanelHandler::open(ShopVisit visit) {
  const bool wasOpen = object().activeSelf();
  visit_ = std::move(visit);
  if (HudPanelHandler* hud = menu::hud(); hud && !wasOpen) {
    titleBefore_ = hud->windowTitle ? hud->windowTitle->text() : "";
    backShownBefore_ = hud->backButton && hud->backButton->activeSelf();
  }
  if (!wasOpen) {
    StatsPanel* stats = menu::statsPanel();
    statsShownBefore_ = stats && stats->object().activeSelf();
    menu::showStatsPanel(false);
  }
  if (contentText)
    contentText->setText(visit_.paysCash ? "Short of cash, officer? Grab some here."
                                         : "Short of coins, officer? Grab some here.");
  if (coinOfferText)
    coinOfferText->setText(std::string("WATCH VIDEO\n+") + std::to_string(kCoinReward) +
                           (visit_.paysCash ? " CASH" : " COINS"));
  object().setActive(true);
  panelEnabled();
  if (HudPanelHandler* hud = menu::hud()) hud->changeTitle("Shop");
}

void ShopPanelHandler::panelEnabled() {
  menu::showBackButton(false);
}

void ShopPanelHandler::close(bool toSender) {
  object().setActive(false);
  if (HudPanelHandler* hud = menu::hud()) hud->changeTitle(titleBefore_);
  menu::showBackButton(backShownBefore_);
  if (statsShownBefore_) menu::showStatsPanel(true);
  ShopVisit visit = std::move(visit_);
  visit_ = {};
  if (toSender) {
    if (visit.returnTo) visit.returnTo();
  } else if (MainMenuUIHandler* menu = MainMenuUIHandler::instance()) {
    menu->openPanel(MainMenuUIHandler::PanelType::mainPanel);
  }
}

void ShopPanelHandler::doneButtonPressed() {
  close(visit_.doneReturns);
}

void ShopPanelHandler::noThanksButtonPressed() {
  close(visit_.doneReturns);
}

void ShopPanelHandler::closeButtonPressed() {
  close(true);
}

void ShopPanelHandler::doubleOrNothingButtonPressed() {
  if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
    gifts->initGiftSystemAndGiveGift(0, false, {});
}

void ShopPanelHandler::coinVideoPressed() {
  pendingCash_ = visit_.paysCash;
  reward_codes::request(reward_codes::kShopCoins);
  CustomAdsManager::ShowRewardedVideo();
}

void ShopPanelHandler::gemVideoPressed() {
  reward_codes::request(reward_codes::kShopGems);
  CustomAdsManager::ShowRewardedVideo();
}

void ShopPanelHandler::OncompleteRewardVideo() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return;
  if (reward_codes::isMine(reward_codes::kShopCoins)) {
    if (pendingCash_)
      root->stateController().addToCoins(kCoinReward);
    else
      root->AddToCoins(kCoinReward);
  } else if (reward_codes::isMine(reward_codes::kShopGems)) {
    root->AddToGems(kGemReward);
  } else {
    return;
  }
  // Whichever balance it was, the labels that show it read the new count now.
  if (HudPanelHandler* hud = menu::hud()) hud->refreshView();
  if (CoinsAndGemsUI* ui = CoinsAndGemsUI::instance(); ui && ui->isActiveAndEnabled())
    ui->RefreshCoinGerms();
  // The sender's buttons may now afford what they could not.
  if (MainMenuUIHandler* menu = MainMenuUIHandler::instance()) menu->refreshShowingPanel();
}
