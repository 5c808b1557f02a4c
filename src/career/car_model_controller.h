#pragma once
// Answers the game's questions about one catalog car or robot (price, stats, owned) and buys it.
#include <memory>

#include "career/car_model.h"
#include "career/catalog_stats.h"

class CarModelController {
 public:
  std::shared_ptr<CarModel> carModel;
  CarSpecs carSpecs;

  CarModelController() = default;
  explicit CarModelController(std::shared_ptr<CarModel> model) : carModel(std::move(model)) {}

  bool getIfBought() const;
  // Marks the car owned and records it in the game state (which saves). Takes no coins.
  void buyThisCar();
  int getPrice() const;
  // engine and speed both come from "speed"; stored in carSpecs too.
  CarSpecs getCarSpecsStruct();
  const std::string& key() const;
  const std::string& displayName() const;
};

class RobotModelController {
 public:
  std::shared_ptr<RobotModel> carModel;
  RobotSpecs carSpecs;

  RobotModelController() = default;
  explicit RobotModelController(std::shared_ptr<RobotModel> model) : carModel(std::move(model)) {}

  bool getIfBought() const;
  void buyThisRobot();
  int getPrice() const;
  RobotSpecs getCarSpecsStruct();
  const std::string& key() const;
  const std::string& displayName() const;
};
