#pragma once
// A pop-up that presents one car with its stats and unlocks and equips it for garage coins.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menus/main/main_menu_ui_handler.h"
#include "platform/core/engine.h"
#include "platform/gfx/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UnlockItemManager : public sp::Component {
  SP_COMPONENT(UnlockItemManager)
 public:
  std::array<int, 5> maxNumbers{100, 100, 100, 100, 100};
  sp::Ref<sp::SceneObject> rootPanel{"rootPanel"};
  sp::Ref<sp::SceneObject> allItemsPanel{"allItemsPanel"};
  sp::Ref<sp::SceneObject> carPanel{"carPanel"};
  sp::Ref<sp::SceneObject> robotPanel{"robotPanel"};
  std::vector<sp::Ref<sp::SceneObject>> allCars, allRobots;
  sp::Ref<sp::Text> windowTitle{"windowTitle"};
  // The price and its balance, shown before the unlock takes it.
  sp::Ref<sp::Text> priceText{"priceText"};
  // The stand the shown model turns on, alone on the stage while the pop-up is open.
  sp::Ref<sp::SceneObject> stand{"stand"};
  sp::Ref<sp::Image> carFillBarA{"carFillBarA"}, carFillBarB{"carFillBarB"},
      carFillBarC{"carFillBarC"}, carFillBarD{"carFillBarD"};
  sp::Ref<sp::Image> robotFillBarA{"robotFillBarA"}, robotFillBarB{"robotFillBarB"},
      robotFillBarC{"robotFillBarC"}, robotFillBarD{"robotFillBarD"};
  MainMenuUIHandler::PanelState panelState = MainMenuUIHandler::PanelState::car;
  std::string currentItemKey;
  std::function<void(bool)> popupCloseAction;

  static constexpr float kBarSeconds = 2.f;

  void showCarPanelWithModel(const std::string& carKey, std::function<void(bool)> actionClose);
  void showRobotPanelWithModel(const std::string&) {}
  // Buys and equips the shown item; with fewer coins than its price it buys nothing and stays.
  void unlockButtonPressed();
  void backButtonPressed();
  void turnOnCar(int carNum);
  void turnOnRobot(int robotNum);
  void setCamera(sp::Camera* cam);
  void cleanup();

  void onStart() override;
  void onDisabled() override;
};
