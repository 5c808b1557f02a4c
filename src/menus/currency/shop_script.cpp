#include "menus/currency/shop_script.h"

#include "career/global_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/menu_lookups.h"
#include "menus/turntables/yelk_selector_manager.h"
#include "platform/packages/daily_rewards.h"
#include "platform/ui/button.h"

namespace {
struct ShopScriptState {
  sp::Event<ShopBtnType> clicked;
};
sp::PerEngine<ShopScriptState> shopScriptState;
}  // namespace

sp::Event<ShopBtnType>& ShopScript::ShopButtonClickedEvent() {
  return shopScriptState->clicked;
}

void ShopScript::onStart() {
  for (auto& b : shopUI.shopButtons) {
    if (!b) continue;
    ShopBtnType type = b->shopBtnType;
    if (auto* button = b->object().getComponent<sp::Button>())
      button->addListener([this, type] { ButtonClicked(type); });
  }
}

void ShopScript::ButtonClicked(ShopBtnType btnType) {
  ShopButtonClickedEvent().raise(btnType);
  if (!shopUI.shopPanel) return;
  // The shop handler, when the panel has one, knows where to go back to.
  if (auto* shop = shopUI.shopPanel->getComponent<ShopPanelHandler>()) {
    if (btnType == ShopBtnType::OPEN) shop->open({});
    if (btnType == ShopBtnType::CLOSE) shop->closeButtonPressed();
    return;
  }
  if (btnType == ShopBtnType::OPEN) shopUI.shopPanel->setActive(true);
  if (btnType == ShopBtnType::CLOSE) shopUI.shopPanel->setActive(false);
}

void OnClaimDailyRewardScript::onEnabled() {
  sp::DailyRewards::claimed().add(this, &OnClaimDailyRewardScript::ClaimReward);
}

void OnClaimDailyRewardScript::onDisabled() {
  sp::DailyRewards::claimed().remove(this, &OnClaimDailyRewardScript::ClaimReward);
}

namespace {
std::string itemName(bool robot, int index) {
  GlobalGameManager& root = GlobalGameManager::root();
  if (robot && root.robotFactory)
    if (auto m = root.robotFactory->getCarModelByIndex(index)) return m->displayName();
  if (!robot && root.carFactory)
    if (auto m = root.carFactory->getCarModelByIndex(index)) return m->displayName();
  return robot ? "a new robot" : "a new car";
}
}  // namespace

void OnClaimDailyRewardScript::ClaimReward(int day, int reward) {
  std::string gave;
  switch (day) {
    case 1:
    case 2:
    case 4:
    case 6:
      GlobalGameManager::root().AddToCoins(reward);
      gave = "+" + std::to_string(reward) + " COINS";
      break;
    case 3:
      if (robotSelector) robotSelector->UnlockItemAtIndex(1);
      gave = itemName(true, 1) + " unlocked on the robot turntable";
      break;
    case 5:
      if (vehicleSelector) vehicleSelector->UnlockItemAtIndex(1);
      gave = itemName(false, 1) + " unlocked on the car turntable";
      break;
    case 7:
      if (vehicleSelector) vehicleSelector->UnlockItemAtIndex(2);
      gave = itemName(false, 2) + " unlocked on the car turntable";
      break;
    default:
      return;
  }
  // The player sees what the day gave, and the counts it changed, at once.
  if (CoinsAndGemsUI* ui = CoinsAndGemsUI::instance(); ui && ui->isActiveAndEnabled())
    ui->RefreshCoinGerms();
  if (HudPanelHandler* hud = menu::hud()) hud->refreshView();
  menu::message("OnScreenMessageInfo", "DAILY REWARD: DAY " + std::to_string(day), gave, 3);
}
