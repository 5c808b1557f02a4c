#include "menus/main/main_menu_ui_handler.h"

#include "audio/global_sound_manager.h"
#include "career/constants.h"
#include "career/global_game_manager.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/garage_panel_handlers.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/main_menu_panel_handler.h"
#include "menus/main/menu_lookups.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/messaging/pulsator.h"

namespace {
struct MainMenuUiHandlerState {
  sp::Ref<MainMenuUIHandler> instance;
};
sp::PerEngine<MainMenuUiHandlerState> mainMenuUiHandlerState;

using menu::setActive;

void hideAll(std::vector<sp::Ref<sp::SceneObject>>& models) {
  for (auto& m : models)
    if (m) m->setActive(false);
}
}  // namespace

const char* MainMenuUIHandler::panelTypeName(PanelType t) {
  switch (t) {
    case PanelType::mainPanel:
      return "mainPanel";
    case PanelType::garagePanel:
      return "garagePanel";
    case PanelType::robotPanel:
      return "robotPanel";
    case PanelType::shopPanel:
      return "shopPanel";
  }
  return "?";
}

MainMenuUIHandler* MainMenuUIHandler::instance() {
  return mainMenuUiHandlerState->instance.get();
}

void MainMenuUIHandler::onCreate() {
  mainMenuUiHandlerState->instance = this;
  selectedRobotKey = "-1";
  selectedCarKey = "-1";
}

void MainMenuUIHandler::onStart() {
  started_ = true;
  showEquippedOnPlate();
  openPanel(PanelType::mainPanel);
  if (GlobalSoundManager* g = GlobalSoundManager::Instance()) {
    g->playThisEffect(g->welcome);
    g->playBgSound();
  }
}

void MainMenuUIHandler::onEnabled() {
  if (started_ && currentPanel != PanelType::shopPanel) menu::showStatsPanel(true);
  // A choice made on the turntables while the menu was away shows on the plate.
  if (started_ && currentPanel == PanelType::mainPanel) showEquippedOnPlate();
}

void MainMenuUIHandler::onDisabled() {
  menu::showStatsPanel(false);
}

void MainMenuUIHandler::showEquippedOnPlate() {
  setBikeActive(menu::equippedCarIndex(), PanelState::mainMenu);
  setRobotActive(menu::equippedRobotIndex(), PanelState::mainMenu);
}

void MainMenuUIHandler::openPanel(PanelType panelType) {
  if (GlobalGameManager* root = GlobalGameManager::Instance();
      root && root->uiOpenGaragePanelAutoMatically) {
    root->uiOpenGaragePanelAutoMatically = false;
    openPanel(PanelType::garagePanel);
    return;
  }
  const PanelType from = currentPanel;
  currentPanel = panelType;
  if (panelType == PanelType::shopPanel) {
    setBikeActive(-1, PanelState::mainMenu);
    // The main panel spends the coins of its currency bar; X shows it again as it was.
    ShopVisit visit;
    if (from != PanelType::shopPanel) {
      sp::Ref<MainMenuUIHandler> self(this);
      visit.returnTo = [self, from] {
        if (self) self->openPanel(from);
      };
    }
    if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance(); p && p->shopPanel)
      p->shopPanel->open(std::move(visit));
    return;
  }
  if (panelType == PanelType::mainPanel) showEquippedOnPlate();
  turnOffAllPanelsAndTurnOn(panelType);
  if (GlobalGameManager* root = GlobalGameManager::Instance();
      root && root->analyticsScreenFlowReporting)
    root->analyticsScreenFlowReporting->push(panelTypeName(panelType));
}

void MainMenuUIHandler::refreshShowingPanel() {
  if (!object().activeInHierarchy()) return;
  switch (currentPanel) {
    case PanelType::garagePanel:
      if (garagePanel) garagePanel->setApproproateButton();
      break;
    case PanelType::robotPanel:
      if (robotSelectionPanel) robotSelectionPanel->setApproproateButton();
      break;
    case PanelType::mainPanel:
      if (mainMenuPanel) mainMenuPanel->refreshOffers();
      break;
    default:
      break;
  }
}

void MainMenuUIHandler::turnOffAllPanelsAndTurnOn(PanelType panelType) {
  const int want = static_cast<int>(panelType);
  HudPanelHandler* hud = menu::hud();
  for (int i = 0; i < static_cast<int>(allPanels.size()); ++i) {
    if (i != want) {
      setActive(allPanels[i], false);
      continue;
    }
    setActive(allPanels[i], true);
    currentPanel = panelType;
    switch (panelType) {
      case PanelType::robotPanel:
        if (robotSelectionPanel) robotSelectionPanel->panelEnabled();
        if (hud) hud->changeTitle("Robot Hanger");
        break;
      case PanelType::garagePanel:
        if (garagePanel) garagePanel->panelEnabled();
        if (hud) hud->changeTitle("Car Garage");
        break;
      case PanelType::mainPanel:
        if (mainMenuPanel) mainMenuPanel->panelEnabled();
        if (hud) hud->changeTitle("Welcome Officer");
        break;
      default:
        break;
    }
  }
}

void MainMenuUIHandler::navigateBack() {
  currentPanel = PanelType::mainPanel;
  openPanel(PanelType::mainPanel);
}

void MainMenuUIHandler::buttonPressed(int buttonIndex) {
  const bool hangar = currentPanel == PanelType::robotPanel && robotSelectionPanel;
  const bool garage = currentPanel == PanelType::garagePanel && garagePanel;
  IUIPanelAndButtonInterface* showing =
      hangar   ? static_cast<IUIPanelAndButtonInterface*>(robotSelectionPanel.get())
      : garage ? garagePanel.get()
               : nullptr;
  switch (buttonIndex) {
    case 0:
      if (selectedCarKey == "-1") {
        menu::voice(&GlobalSoundManager::selectACar);
        menu::message("OnScreenMessageInfo", "Please Select A Car First",
                      "Please Select A Car First", -1);
        animateCarButton();
      } else if (selectedRobotKey == "-1") {
        menu::voice(&GlobalSoundManager::selectARobot);
        menu::message("OnScreenMessageInfo", "Please Select A Robot First",
                      "Please Select A Robot First", -1);
        animateRobotButton();
      } else {
        // Scene names match without regard to case.
        menu::loadWithLoadingScreen("GamePlay");
      }
      break;
    case 1:
      openPanel(PanelType::shopPanel);
      break;
    case 2:
      openPanel(PanelType::robotPanel);
      break;
    case 3:
      openPanel(PanelType::garagePanel);
      break;
    case 4:
      engine().app().openAddress(GlobalStringsContainer::MOREAPPS());
      break;
    case 5:
      engine().app().openAddress(GlobalStringsContainer::RATEUS());
      break;
    case 6:
      if (showing) showing->buyButtonPressed();
      break;
    case 7:
      if (showing) showing->selectButtonPressed();
      break;
    case 8:
      if (showing) showing->nextButtonPressed();
      break;
    default:
      break;
  }
}

void MainMenuUIHandler::setBikeActive(int bikeIndex, PanelState panelState) {
  if (bikeIndex == -1) {
    setActive(plate, false);
    setActive(carPlate, false);
    if (panelState == PanelState::mainMenu) hideAll(allCars);
    if (panelState == PanelState::car) hideAll(allCarsUI);
    return;
  }
  if (panelState == PanelState::mainMenu) {
    setActive(plate, true);
    setActive(carPlate, false);
    menu::showOnly(allCars, bikeIndex, "car");
  } else if (panelState == PanelState::car) {
    setActive(plate, false);
    setActive(carPlate, true);
    menu::showOnly(allCarsUI, bikeIndex, "garage car");
  }
}

void MainMenuUIHandler::setRobotActive(int bikeIndex, PanelState panelState) {
  if (bikeIndex == -1) {
    setActive(plate, false);
    setActive(robotPlate, false);
    if (panelState == PanelState::mainMenu) hideAll(allRobots);
    if (panelState == PanelState::robot) hideAll(allRobotsUI);
    return;
  }
  if (panelState == PanelState::mainMenu) {
    setActive(plate, true);
    setActive(robotPlate, false);
    menu::showOnly(allRobots, bikeIndex, "robot");
  } else if (panelState == PanelState::robot) {
    setActive(plate, false);
    setActive(robotPlate, true);
    menu::showOnly(allRobotsUI, bikeIndex, "hangar robot");
  } else {
    setActive(plate, false);
    setActive(robotPlate, true);
  }
}

void MainMenuUIHandler::deActivateAllCars() {
  hideAll(allCars);
}

void MainMenuUIHandler::deActivateAllRobots() {
  hideAll(allRobots);
}

void MainMenuUIHandler::animateCarButton() {
  setActive(bottomBarCarTutorial, true);
  if (carButtonAnim) carButtonAnim->pulseScale(1.2f, 0.3f);
}

void MainMenuUIHandler::animateRobotButton() {
  setActive(bottomBarRobotTutorial, true);
  if (robotButtonAnim) robotButtonAnim->pulseScale(1.2f, 0.3f);
}
