// The menu scene: the stage with the display plates and turntables before the menu camera,
// the screen controller's canvas with the garage menu, the character, mode, level, thumbnail,
// arena and bike screens, the overlays, and the consent and messaging canvases.
#include "career/global_game_manager.h"
#include "menus/main/main_ui_handler.h"
#include "platform/packages/daily_rewards.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/scene_list.h"

namespace scenes {

void buildMainMenuScene(sp::Scene& scene) {
  menu_scene::Menu menu;
  // One display model per catalog car and robot (the catalog is loaded by the splash).
  if (GlobalGameManager* root = GlobalGameManager::Instance()) {
    if (root->carFactory)
      menu.cars = static_cast<int>(root->carFactory->allCarModelControllers.size());
    if (root->robotFactory)
      menu.robots = static_cast<int>(root->robotFactory->allCarModelControllers.size());
  }
  if (menu.cars == 0 || menu.robots == 0)
    sp::log::warn("MainMenu: built with ", menu.cars, " cars and ", menu.robots,
                  " robots in the catalog");
  menu.dailyRewards = &scene.createObject("DailyRewards").addComponent<sp::DailyRewards>();

  menu_scene::addStage(scene, menu);
  // The screen controller comes before the turntables: its start sees "Bonus" first.
  menu_scene::addMainCanvas(scene, menu);
  menu_scene::addOverlays(scene, menu);
  menu_scene::addGarageMenu(scene, menu);
  menu.ui->mainMenuPanel = menu.mainMenuPanel;
  menu_scene::addCharacterScreens(scene, menu);
  menu_scene::addSelectionScreens(scene, menu);
  menu_scene::addBikeScreen(scene, menu);

  addConsentPanel(scene);
  addMenuMessaging(scene);
}

}  // namespace scenes
