#include "menus/main/permenent_ui_panel_handler.h"

#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/turntables/unlock_item_manager.h"

void PermenentUIPanelHandler::onCreate() {
  engine().activeSceneChanged.add(
      [this](const std::string&, const std::string&) {
        if (loadingScreen) loadingScreen->setActive(false);
      },
      this);
}

void PermenentUIPanelHandler::showLoadingScreen() {
  if (loadingScreen) loadingScreen->setActive(true);
}
