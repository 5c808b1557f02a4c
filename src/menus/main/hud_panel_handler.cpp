#include "menus/main/hud_panel_handler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "career/front_end_seams.h"
#include "career/global_game_manager.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/main_ui_handler.h"
#include "platform/core/text_case.h"

namespace {

template <class Model>
std::string coinsToGo(const std::shared_ptr<Model>& next, int coins) {
  if (!next) return "Not Available";
  long long gap = std::llabs(static_cast<long long>(coins) - next->getPrice());
  return "<b><color=yellow>" + std::to_string(gap) + "</color></b> Cash To \n" +
         next->displayName();
}

void setActive(sp::Ref<sp::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void HudPanelHandler::onEnabled() {
  // The economy asks for a refresh after each nitro change.
  setCurrencyBarRefresher([this] { refreshView(); }, this);
  refreshView();
}

void HudPanelHandler::onDisabled() {
  setCurrencyBarRefresher({}, this);
}

void HudPanelHandler::onStart() {
  sceneListener_ = engine().activeSceneChanged.add(
      [this](const std::string& from, const std::string& to) { sceneChanged(from, to); }, this);
}

void HudPanelHandler::sceneChanged(const std::string&, const std::string& newName) {
  std::string name = sp::toLower(newName);
  // Every level scene (the arena's too) has the slim bar; the menu the full one.
  if (name.rfind("gameplay", 0) == 0 || name == "mainmenu") setSlim(name != "mainmenu");
  if (name == "mainmenu") {
    setActive(hudPanel, true);
    setActive(backButton, true);
    setActive(powerPanel, false);
  } else if (name == "gameplay") {
    setActive(backButton, false);
    setActive(hudPanel, true);
    setActive(powerPanel, true);
  } else {
    return;
  }
  // The bar shows up to date as it comes into view (a level may have changed the coins).
  refreshView();
}

void HudPanelHandler::setSlim(bool slim) {
  slim_ = slim;
  if (!barLayout_.captured() && hudPanel) barLayout_.capture(*hudPanel);
  if (!powerLayout_.captured() && powerPanel) powerLayout_.capture(*powerPanel);
  if (!slim) {
    barLayout_.restore();
    powerLayout_.restore();
    return;
  }
  // The bar's top edge stays where it was; the power panel hangs under the slim bar.
  sp::Vec2 at = barLayout_.rootPlace(), size = barLayout_.rootSize();
  float top = at.y + size.y * 0.5f, slimH = size.y * kSlimShare;
  barLayout_.apply(kSlimShare, {at.x, top - slimH * 0.5f}, true, 13);
  sp::Vec2 powerAt = powerLayout_.rootPlace();
  float powerH = powerLayout_.rootSize().y * 0.7f;
  powerLayout_.apply(0.7f, {powerAt.x, top - slimH - 2.f - powerH * 0.5f});
}

void HudPanelHandler::refreshView() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  // Before the loading routine has filled the game state there is nothing to show yet.
  if (!root || !root->gameStateController || !root->gameStateController->stateModel ||
      !root->gameStateController->stateModel->gameStateTable)
    return;
  GameStateController& state = *root->gameStateController;
  try {
    int coins = state.getCurrentCoins();
    if (coinText) coinText->setText(std::to_string(coins));
    if (fuelText) fuelText->setText(std::to_string(state.getCurrentNitro()));
    if (robotCoinsToGo && root->robotFactory)
      robotCoinsToGo->setText(coinsToGo(root->robotFactory->getNextLockedRobot(), coins));
    if (carCoinsToGo && root->carFactory)
      carCoinsToGo->setText(coinsToGo(root->carFactory->getNextLockedCar(), coins));
  } catch (const std::exception& e) {
    // A state still loading (or torn) leaves the bar as it was; the next refresh tries again.
    sp::log::warn("HudPanelHandler: currency bar not refreshed: ", e.what());
  }
}

void HudPanelHandler::showHudPanel(bool shouldShowBackButton) {
  setActive(hudPanel, true);
  setActive(backButton, shouldShowBackButton);
}

void HudPanelHandler::hideHudPanel() {
  setActive(hudPanel, false);
}

void HudPanelHandler::changeTitle(const std::string& title) {
  if (windowTitle) windowTitle->setText(title);
}

void HudPanelHandler::backButtonPressed() {
  MainMenuUIHandler* menu = MainMenuUIHandler::instance();
  if (!menu) {
    sp::log::info("HudPanelHandler: back pressed with no main menu in this scene");
    return;
  }
  menu->navigateBack();
  // From a screen over the garage menu (the arena's), back shows the main menu again.
  if (MainUIHandler* ui = MainUIHandler::instance()) ui->showMainMenuPanel();
}
