#pragma once
// The garage menu's panel switcher: the main panel with the equipped car and robot on the
// display plate, the car garage, the robot hangar and the shop, and the bottom button bar
// whose buttons are told apart by index.
#include <string>
#include <vector>

#include "platform/core/engine.h"

class GaragePanelHandlerCars;
class GaragePanelHandlerRobots;
class MainMenuPanelHandler;
class Pulsator;

class MainMenuUIHandler : public sp::Component {
  SP_COMPONENT(MainMenuUIHandler)
 public:
  enum class PanelType { mainPanel = 0, garagePanel = 1, robotPanel = 2, shopPanel = 3 };
  enum class PanelState { car = 0, robot = 1, mainMenu = 2 };
  static const char* panelTypeName(PanelType t);

  static MainMenuUIHandler* instance();

  std::vector<sp::Ref<sp::SceneObject>> allPanels;
  PanelType currentPanel = PanelType::mainPanel;
  std::vector<sp::Ref<sp::SceneObject>> allCars, allRobots, allCarsUI, allRobotsUI;
  sp::Ref<sp::SceneObject> plate{"plate"};
  sp::Ref<sp::SceneObject> carPlate{"carPlate"};
  sp::Ref<sp::SceneObject> robotPlate{"robotPlate"};
  sp::Ref<GaragePanelHandlerCars> garagePanel{"garagePanel"};
  sp::Ref<GaragePanelHandlerRobots> robotSelectionPanel{"robotSelectionPanel"};
  sp::Ref<MainMenuPanelHandler> mainMenuPanel{"mainMenuPanel"};
  sp::Ref<sp::SceneObject> bottomButtonBar{"bottomButtonBar"};
  sp::Ref<sp::SceneObject> bottomBarCarTutorial{"bottomBarCarTutorial"};
  sp::Ref<sp::SceneObject> bottomBarRobotTutorial{"bottomBarRobotTutorial"};
  // Attention pulses on the car and robot buttons.
  sp::Ref<Pulsator> carButtonAnim{"carButtonAnim"};
  sp::Ref<Pulsator> robotButtonAnim{"robotButtonAnim"};
  // The catalog index chosen in this visit of the menu, "-1" for none.
  std::string selectedCarKey = "-1";
  std::string selectedRobotKey = "-1";

  void openPanel(PanelType panelType);
  void navigateBack();
  void buttonPressed(int buttonIndex);
  void setBikeActive(int bikeIndex, PanelState panelState);
  void setRobotActive(int bikeIndex, PanelState panelState);
  void deActivateAllCars();
  void deActivateAllRobots();
  void animateCarButton();
  void animateRobotButton();
  void turnOffAllPanelsAndTurnOn(PanelType panelType);
  // The equipped car and robot on the main plate.
  void showEquippedOnPlate();
  // The showing panel's buttons and offers again (the money changed under them).
  void refreshShowingPanel();

  void onCreate() override;
  void onStart() override;
  // The permanent stats panel belongs to the garage menu: it goes and comes back with it.
  void onEnabled() override;
  void onDisabled() override;

 private:
  bool started_ = false;
};
