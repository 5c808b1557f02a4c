/*
 * Hides the loading screen whenever the engine reports a change of active scene, so code that
 * shows it before a load need not hide it afterwards.
 */
#include "frontend/permenent_ui_panel_handler.h"

#include "frontend/hud_panel_handler.h"
#include "frontend/shop_panel_handler.h"
#include "frontend/stats_panel.h"
#include "frontend/unlock_item_manager.h"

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
