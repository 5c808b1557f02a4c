#include "menus/garage/garage_panel_handlers.h"

#include <algorithm>

#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "career/global_game_manager.h"
#include "career/global_gift_manager.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/menu_lookups.h"

namespace {

using PanelState = MainMenuUIHandler::PanelState;
using PanelType = MainMenuUIHandler::PanelType;

GlobalGameManager& root() {
  return GlobalGameManager::root();
}
GameStateController& state() {
  return root().stateController();
}

void startGift(bool random) {
  if (GlobalGiftManager* gifts = GlobalGiftManager::Instance())
    gifts->initGiftSystemAndGiveGift(0, random, {});
}

// Clamped to the display models; none when there are none.
int clampToModels(int index, std::size_t models) {
  if (models == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(models) - 1);
}

void hideGarageChrome(sp::Ref<sp::SceneObject> MainMenuUIHandler::*tutorial) {
  menu::showBackButton(false);
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  if (ui) menu::setActive(ui->bottomButtonBar, false);
  menu::showStatsPanel(true);
  if (ui) menu::setActive(ui->*tutorial, false);
}

}  // namespace

void GaragePanelFields::showVideoButtons() {
  for (auto& b : allVideoAdButton) menu::setActive(b, true);
}

void GaragePanelFields::giftOffer(int btnIndex) {
  if (btnIndex < 0 || btnIndex >= static_cast<int>(allVideoAdButton.size())) {
    sp::log::warn(toString(), ": no video offer at index ", btnIndex);
    return;
  }
  menu::setActive(allVideoAdButton[btnIndex], false);
  startGift(true);
}

void GaragePanelFields::showControls(bool owned, bool selected, int price) {
  if (owned) {
    if (carPrice) carPrice->setText(selected ? "SELECTED" : "OWNED");
    menu::setActive(selectButton, true);
    menu::setActive(buyButton, false);
    menu::setActive(lockedImage, false);
  } else {
    menu::setActive(lockedImage, true);
    menu::setActive(buyButton, true);
    menu::setActive(selectButton, false);
    if (carPrice) carPrice->setText(std::to_string(price) + " CASH\n BUY");
  }
}

// ---- Car garage ----

void GaragePanelHandlerCars::panelEnabled() {
  menu::effect(&SoundManager::engineSound);
  showVideoButtons();
  // Its third offer unlocks robots, in the hangar only: here it would do nothing.
  if (allVideoAdButton.size() > 2) menu::setActive(allVideoAdButton[2], false);
  hideGarageChrome(&MainMenuUIHandler::bottomBarCarTutorial);
  if (StatsPanel* stats = menu::statsPanel())
    stats->populateDialsAndNumbers(
        root().carFactory->getCarModelControllerForKey(state().getEquippedCarKey(false)), nullptr);
  currentBikeIndex = std::max(0, menu::equippedCarIndex());
  navigationButotnClicked(0);
  setApproproateButton();
  menu::voice(&GlobalSoundManager::selectACar);
}

void GaragePanelHandlerCars::navigationButotnClicked(int incrementalNumber) {
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  std::size_t models = ui ? ui->allCars.size() : 0;
  currentBikeIndex = clampToModels(currentBikeIndex + incrementalNumber, models);
  currentBikeModel = root().carFactory->getCarModelByIndex(currentBikeIndex);
  if (!currentBikeModel) sp::log::warn(toString(), ": no catalog car at ", currentBikeIndex);
  if (ui) {
    ui->setBikeActive(currentBikeIndex, PanelState::car);
    ui->setRobotActive(-1, PanelState::mainMenu);
  }
  setApproproateButton();
  menu::showStatsPanel(true);
  if (StatsPanel* stats = menu::statsPanel(); stats && currentBikeModel)
    stats->populateDialsAndNumbers(currentBikeModel, nullptr);
  setApproproateButton();
}

void GaragePanelHandlerCars::setApproproateButton() {
  if (!currentBikeModel) return;
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  bool selected = ui && ui->selectedCarKey == std::to_string(currentBikeIndex);
  showControls(currentBikeModel->getIfBought(), selected, currentBikeModel->getPrice());
}

void GaragePanelHandlerCars::buyButtonPressed() {
  if (!currentBikeModel) return;
  int price = currentBikeModel->getPrice();
  if (state().getCurrentCoins() < price) return;
  {
    GameStateController::SingleSave purchase(state());
    root().carFactory->buyThisCar(currentBikeModel->key());
    state().addToCoins(-price);
  }
  navigationButotnClicked(0);
  menu::voice(&GlobalSoundManager::shortSiren);
}

void GaragePanelHandlerCars::selectButtonPressed() {
  std::string index = std::to_string(currentBikeIndex);
  menu::equipCar(currentBikeIndex);
  if (MainMenuUIHandler* ui = MainMenuUIHandler::instance()) ui->selectedCarKey = index;
  navigationButotnClicked(0);
  menu::voice(&GlobalSoundManager::carSelected);
}

void GaragePanelHandlerCars::selectCarPressed() {
  if (!currentBikeModel) return;
  std::string index = std::to_string(currentBikeIndex);
  int price = currentBikeModel->getPrice();
  if (currentBikeModel->getIfBought()) {
    menu::equipCar(currentBikeIndex);
    if (MainMenuUIHandler* ui = MainMenuUIHandler::instance()) ui->selectedCarKey = index;
  } else if (state().getCurrentCoins() < price) {
    sp::Ref<GaragePanelHandlerCars> self(this);
    menu::showShopPanel({.paysCash = true, .returnTo = [self] {
                           if (self) self->navigationButotnClicked(0);
                         }});
  } else {
    GameStateController::SingleSave purchase(state());
    currentBikeModel->buyThisCar();
    state().addToCoins(-price);
    menu::equipCar(currentBikeIndex);
  }
  setApproproateButton();
}

void GaragePanelHandlerCars::nextButtonPressed() {
  if (MainMenuUIHandler* ui = MainMenuUIHandler::instance()) ui->openPanel(PanelType::robotPanel);
}

void GaragePanelHandlerCars::videoAdButtonPressed(int btnIndex) {
  if (btnIndex != 2) giftOffer(btnIndex);
}

// ---- Robot hangar ----

void GaragePanelHandlerRobots::panelEnabled() {
  showVideoButtons();
  menu::effect(&SoundManager::robotSound);
  hideGarageChrome(&MainMenuUIHandler::bottomBarRobotTutorial);
  if (StatsPanel* stats = menu::statsPanel())
    stats->populateDialsAndNumbers(nullptr, root().robotFactory->getCarModelControllerForKey(
                                                state().getEquippedRobotKey(false)));
  currentBikeIndex = std::max(0, menu::equippedRobotIndex());
  navigationButotnClicked(0);
  setApproproateButton();
  if (auto name = root().robotFactory->isThereARobotThatCanBeBought(false))
    menu::message("Panel_Ok_Cross", "Congrats",
                  "You Now Have Enough Coins To Get The Robot \n'" + *name + "'", 3);
  menu::voice(&GlobalSoundManager::selectARobot);
}

void GaragePanelHandlerRobots::navigationButotnClicked(int incrementalNumber) {
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  std::size_t models = ui ? ui->allRobots.size() : 0;
  currentBikeIndex = clampToModels(currentBikeIndex + incrementalNumber, models);
  currentBikeModel = root().robotFactory->getCarModelByIndex(currentBikeIndex);
  if (!currentBikeModel) sp::log::warn(toString(), ": no catalog robot at ", currentBikeIndex);
  if (ui) {
    ui->setRobotActive(currentBikeIndex, PanelState::robot);
    ui->setBikeActive(-1, PanelState::mainMenu);
  }
  setApproproateButton();
  menu::showStatsPanel(true);
  if (StatsPanel* stats = menu::statsPanel(); stats && currentBikeModel)
    stats->populateDialsAndNumbers(nullptr, currentBikeModel);
  setApproproateButton();
}

void GaragePanelHandlerRobots::setApproproateButton() {
  if (!currentBikeModel) return;
  MainMenuUIHandler* ui = MainMenuUIHandler::instance();
  bool selected = ui && ui->selectedRobotKey == std::to_string(currentBikeIndex);
  showControls(currentBikeModel->getIfBought(), selected, currentBikeModel->getPrice());
}

void GaragePanelHandlerRobots::buyButtonPressed() {
  if (!currentBikeModel) return;
  int price = currentBikeModel->getPrice();
  if (state().getCurrentCoins() >= price) {
    std::string name = currentBikeModel->displayName();
    {
      GameStateController::SingleSave purchase(state());
      root().robotFactory->buyThisCar(currentBikeModel->key());
      navigationButotnClicked(0);
      state().addToCoins(-price);
    }
    menu::message("OnScreenMessageCenter", "GOOD JOB!",
                  "Destroy more enemies with your new robot\n" + name + " Unlocked", 3,
                  [](bool) {});
    menu::voice(&GlobalSoundManager::shortSiren);
  } else {
    menu::message("OnScreenMessageCenterQ", "NOT ENOUGH MONEY",
                  "You Dont Have Enough Money Officer.\n Get Some ?.", -1,
                  [](bool) { startGift(false); });
  }
}

void GaragePanelHandlerRobots::selectButtonPressed() {
  std::string index = std::to_string(currentBikeIndex);
  menu::equipRobot(currentBikeIndex);
  if (MainMenuUIHandler* ui = MainMenuUIHandler::instance()) ui->selectedRobotKey = index;
  navigationButotnClicked(0);
  menu::voice(&GlobalSoundManager::robotSelected);
}

void GaragePanelHandlerRobots::nextButtonPressed() {
  menu::loadWithLoadingScreen("Gameplay");
}

void GaragePanelHandlerRobots::videoAdButtonPressed(int btnIndex) {
  if (btnIndex != 2) {
    giftOffer(btnIndex);
    return;
  }
  sp::Ref<GaragePanelHandlerRobots> self(this);
  menu::message(
      "Panel_Ok_Cross", "VIDEO AD",
      "You'll be shown ads to unlock this robot.\n Press Ok To Continue", -1, [self](bool ok) {
        if (!ok || !self || !self->currentBikeModel) return;
        // The notice names the robot shown now; that is the one its answer frees.
        self->offeredKey_ = self->currentBikeModel->key();
        self->offerAnswered_ = false;
        menu::message("OnScreenMessageInfo", "GOOD JOB!",
                      "Happy Hunting\n" + self->currentBikeModel->displayName() + " Unlocked", -1,
                      [self](bool) {
                        if (!self || self->offerAnswered_) return;
                        self->offerAnswered_ = true;
                        GlobalGameManager::root().robotFactory->buyThisCar(self->offeredKey_);
                        self->navigationButotnClicked(0);
                      });
      });
}
