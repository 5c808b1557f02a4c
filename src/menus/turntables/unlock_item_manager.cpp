#include "menus/turntables/unlock_item_manager.h"

#include "career/global_game_manager.h"
#include "menus/main/menu_lookups.h"
#include "platform/tween/targets.h"
#include "platform/ui/canvas.h"
#include "services/yelk_analytics_manager.h"

void UnlockItemManager::onStart() {
  cleanup();
}

void UnlockItemManager::onDisabled() {
  cleanup();
}

void UnlockItemManager::cleanup() {
  for (auto* p : {&rootPanel, &allItemsPanel, &carPanel, &robotPanel}) menu::setActive(*p, false);
  for (auto& m : allCars) menu::setActive(m, false);
  menu::setActive(stand, false);
  if (priceText) priceText->setText("");
  for (auto& m : allRobots) menu::setActive(m, false);
  for (auto* b : {&carFillBarA, &carFillBarB, &carFillBarC, &carFillBarD, &robotFillBarA,
                  &robotFillBarB, &robotFillBarC, &robotFillBarD})
    if (*b) (*b)->setFillAmount(0.f);
  currentItemKey.clear();
  popupCloseAction = nullptr;
}

void UnlockItemManager::turnOnCar(int carNum) {
  menu::showOnly(allCars, carNum, "unlock pop-up car");
}

void UnlockItemManager::turnOnRobot(int robotNum) {
  menu::showOnly(allRobots, robotNum, "unlock pop-up robot");
}

void UnlockItemManager::setCamera(sp::Camera* cam) {
  if (!windowTitle) return;
  if (auto* canvas = windowTitle->object().getComponentInParent<sp::Canvas>(true))
    canvas->camera = cam;
}

void UnlockItemManager::showCarPanelWithModel(const std::string& carKey,
                                              std::function<void(bool)> actionClose) {
  YelkAnalyticsManager::reportGeneralEvent("CarUnlockPanel", "Open", carKey);
  menu::setActive(allItemsPanel, true);
  menu::setActive(rootPanel, true);
  menu::setActive(carPanel, true);
  panelState = MainMenuUIHandler::PanelState::car;
  menu::setActive(stand, true);
  GlobalGameManager& root = GlobalGameManager::root();
  turnOnCar(root.carFactory->getIndex(carKey));
  if (auto car = root.carFactory->getCarModelControllerForKey(carKey)) {
    CarSpecs s = car->getCarSpecsStruct();
    const float values[] = {s.engine, s.speed, s.grip, s.acceleration};
    sp::Ref<sp::Image>* bars[] = {&carFillBarA, &carFillBarB, &carFillBarC, &carFillBarD};
    for (int k = 0; k < 4; ++k)
      if (*bars[k] && maxNumbers[k] != 0)
        sp::tween::fillTo(**bars[k], values[k] / static_cast<float>(maxNumbers[k]), kBarSeconds)
            .setRealTime();
    if (windowTitle) windowTitle->setText(car->displayName());
    if (priceText) priceText->setText(std::to_string(car->getPrice()) + " CASH");
  }
  currentItemKey = carKey;
  popupCloseAction = std::move(actionClose);
}

void UnlockItemManager::unlockButtonPressed() {
  const std::string key = currentItemKey;
  GlobalGameManager& root = GlobalGameManager::root();
  GameStateController& state = root.stateController();
  int price = 0;
  if (panelState == MainMenuUIHandler::PanelState::car) {
    auto car = root.carFactory->getCarModelControllerForKey(key);
    if (!car) return;
    price = car->getPrice();
  } else {
    auto robot = root.robotFactory->getCarModelControllerForKey(key);
    if (!robot) return;
    price = robot->getPrice();
  }
  // Never into debt: the pop-up stays for another choice.
  if (state.getCurrentCoins() < price) {
    sp::log::info(toString(), ": ", price, " coins needed for ", key);
    return;
  }
  {
    GameStateController::SingleSave purchase(state);
    if (panelState == MainMenuUIHandler::PanelState::car) {
      state.addToCoins(-price);
      root.carFactory->buyThisCar(key);
      menu::equipCar(root.carFactory->getIndex(key));
    } else {
      state.addToCoins(-price);
      root.robotFactory->buyThisCar(key);
      menu::equipRobot(root.robotFactory->getIndex(key));
    }
  }
  auto close = popupCloseAction;
  if (close) close(true);
  cleanup();
}

void UnlockItemManager::backButtonPressed() {
  YelkAnalyticsManager::reportGeneralEvent("CarUnlockPanel", "BackPressed", currentItemKey);
  auto close = popupCloseAction;
  if (close) close(false);
  cleanup();
}
