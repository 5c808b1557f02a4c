#include "menus/main/main_menu_panel_handler.h"

#include "career/global_game_manager.h"
#include "career/global_gift_manager.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/main_menu_offers.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/menu_lookups.h"

void MainMenuPanelHandler::panelEnabled() {
  for (auto& b : mainMenuVideoButtons) menu::setActive(b, true);
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  if (ui) menu::setActive(ui->bottomButtonBar, true);
  menu::showBackButton(false);
  menu::showStatsPanel(true);
  if (StatsPanel* stats = menu::statsPanel()) {
    GlobalGameManager& root = GlobalGameManager::root();
    auto car = root.carFactory->getCarModelControllerForKey(
        root.stateController().getEquippedCarKey(false));
    stats->populateDialsAndNumbers(car, nullptr);
  }
  if (ui) ui->showEquippedOnPlate();
  refreshOffers();
}

void MainMenuPanelHandler::refreshOffers() {
  // The panel's offers follow the money and the calendar.
  for (auto* offer : object().getComponentsInChildren<UnlockOfferButton>()) offer->refresh();
  for (auto* offer : object().getComponentsInChildren<DailyRewardButton>()) offer->refresh();
}

void MainMenuPanelHandler::achievementsButtonPressed() {
  if (mainMenuVideoButtons.size() > 1) menu::setActive(mainMenuVideoButtons[1], false);
  if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
    gifts->initGiftSystemAndGiveGift(0, true, {});
}
