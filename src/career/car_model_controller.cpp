#include "career/car_model_controller.h"

#include "career/global_game_manager.h"
#include "platform/core/errors.h"

namespace {
template <class M>
M& modelOf(const std::shared_ptr<M>& m) {
  if (!m) throw sp::MissingReference("carModel", "catalog model");
  return *m;
}
}  // namespace

bool CarModelController::getIfBought() const {
  return modelOf(carModel).isCarBought;
}

void CarModelController::buyThisCar() {
  CarModel& m = modelOf(carModel);
  m.isCarBought = true;
  GlobalGameManager::root().stateController().buyThisItem(m.carKey);
}

int CarModelController::getPrice() const {
  return requireInteger(modelOf(carModel).myHash, "price");
}

CarSpecs CarModelController::getCarSpecsStruct() {
  const KeyedTable& e = modelOf(carModel).myHash;
  CarSpecs s;
  s.engine = static_cast<float>(requireInteger(e, "speed"));
  s.speed = static_cast<float>(requireInteger(e, "speed"));
  s.grip = static_cast<float>(requireInteger(e, "grip"));
  s.acceleration = static_cast<float>(requireInteger(e, "acceleration"));
  carSpecs = s;
  return s;
}

const std::string& CarModelController::key() const {
  return modelOf(carModel).carKey;
}
const std::string& CarModelController::displayName() const {
  return modelOf(carModel).carName;
}

bool RobotModelController::getIfBought() const {
  return modelOf(carModel).isCarBought;
}

void RobotModelController::buyThisRobot() {
  RobotModel& m = modelOf(carModel);
  m.isCarBought = true;
  GlobalGameManager::root().stateController().buyThisItem(m.key);
}

int RobotModelController::getPrice() const {
  return requireInteger(modelOf(carModel).myHash, "price");
}

RobotSpecs RobotModelController::getCarSpecsStruct() {
  const KeyedTable& e = modelOf(carModel).myHash;
  RobotSpecs s;
  s.energy = static_cast<float>(requireInteger(e, "energy"));
  s.ammo = static_cast<float>(requireInteger(e, "ammo"));
  s.fireRate = static_cast<float>(requireInteger(e, "fireRate"));
  s.speed = static_cast<float>(requireInteger(e, "speed"));
  carSpecs = s;
  return s;
}

const std::string& RobotModelController::key() const {
  return modelOf(carModel).key;
}
const std::string& RobotModelController::displayName() const {
  return modelOf(carModel).name;
}
