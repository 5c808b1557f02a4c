#include "menus/currency/shop_panel_handler.h"

#include "menus/main/hud_panel_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "career/global_gift_manager.h"

namespace {
void closeShop(ShopPanelHandler& shop) {
  shop.object().setActive(false);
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
  if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
    gifts->initGiftSystemAndGiveGift(0, false, {});
}
