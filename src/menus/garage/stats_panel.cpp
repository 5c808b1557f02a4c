#include "menus/garage/stats_panel.h"

#include "career/global_game_manager.h"
#include "platform/tween/targets.h"

namespace {
void dial(sp::Ref<sp::Image>& image, float stat, int fullScale) {
  if (!image || fullScale == 0) return;
  sp::tween::fillTo(*image, stat / static_cast<float>(fullScale), StatsPanel::kDialSeconds);
}
}  // namespace

void StatsPanel::populateDialsAndNumbers(std::shared_ptr<CarModelController> car,
                                         std::shared_ptr<RobotModelController> robot) {
  GlobalGameManager& root = GlobalGameManager::root();
  GameStateController& state = root.stateController();
  if (!car) {
    car = root.carFactory->getCarModelControllerForKey(state.getEquippedCarKey(false));
    if (robot && carName) carName->setText(robot->displayName());
  } else if (!robot) {
    robot = root.robotFactory->getCarModelControllerForKey(state.getEquippedRobotKey(false));
    if (carName) carName->setText(car->displayName());
  }
  const int full = maxNumbers[0];
  if (car) {
    CarSpecs s = car->getCarSpecsStruct();
    dial(powerSprite, s.engine, full);
    dial(durabilitySprite, s.speed, full);
    dial(speedSprite, s.grip, full);
    dial(nitroSprite, s.acceleration, full);
  }
  if (robot) {
    RobotSpecs s = robot->getCarSpecsStruct();
    dial(powerSprite_R, s.energy, full);
    dial(durabilitySprite_R, s.ammo, full);
    dial(speedSprite_R, s.fireRate, full);
    dial(nitroSprite_R, s.speed, full);
  }
}
