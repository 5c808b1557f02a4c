/*
 * Opens and closes the shop around the shared title bar and the garage menu: enabling hides the
 * back button, and both closing buttons return to the main panel through closeShop.
 */
#include "frontend/shop_panel_handler.h"

#include "frontend/hud_panel_handler.h"
#include "frontend/main_menu_ui_handler.h"
#include "frontend/permenent_ui_panel_handler.h"
#include "root/global_gift_manager.h"

namespace {
void closeShop(ShopPanelHandler& shop) {
  shop.object().setActive(false);
  // Without a garage menu the shop simply closes.
  if (MainMenuUIHandler* menu = MainMenuUIHandler::instance())
    menu->openPanel(MainMenuUIHandler::PanelType::mainPanel);
}
}  // namespace

void ShopPanelHandler::panelEnabled() {
  if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
      p && p->hud && p->hud->backButton)
    p->hud->backButton->setActive(false);
}

void ShopPanelHandler::doneButtonPressed() {
  closeShop(*this);
}

void ShopPanelHandler::noThanksButtonPressed() {
  closeShop(*this);
}

void ShopPanelHandler::doubleOrNothingButtonPressed() {
  // Does nothing when there is no gift manager, and the shop stays open.
  if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
    gifts->initGiftSystemAndGiveGift(0, false, {});
}
