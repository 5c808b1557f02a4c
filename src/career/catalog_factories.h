#pragma once
// The catalog registries of cars, robots and levels. Keys are ordered as text, character by
// character (vehicle_10 sorts between vehicle_1 and vehicle_2); a key's position in that order
// is the item's catalog index.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "career/car_model_controller.h"
#include "career/level_model_controller.h"

// Shared walk of the car and robot registries.
template <class Controller>
class ItemFactory {
 public:
  std::map<std::string, std::shared_ptr<Controller>> allCarModelControllers;

  // Throws when the key is already registered.
  void addCarModelController(const std::string& key, std::shared_ptr<Controller> controller);
  bool isTereAnyThingToBuy() const;
  bool getIfCarIsBought(const std::string& carKey) const;
  std::shared_ptr<Controller> getCarModelByIndex(int index) const;
  std::shared_ptr<Controller> getCarModelControllerForKey(const std::string& key) const;
  // The text after the first "_" as a decimal integer (vehicle_3 gives 3).
  int getIndex(const std::string& key) const;

 protected:
  // First item not owned whose price is at most the game state's coins.
  std::optional<std::string> firstBuyable(bool returnKey) const;
  // First item not owned whose price is at least the game state's coins.
  std::shared_ptr<Controller> firstLockedAtOrAboveCoins() const;
};

class CarFactory : public ItemFactory<CarModelController> {
 public:
  void Init();
  std::optional<std::string> isThereACarThatCanBeBought(bool returnKey) const {
    return firstBuyable(returnKey);
  }
  std::shared_ptr<CarModelController> getNextLockedCar() const {
    return firstLockedAtOrAboveCoins();
  }
  // Ignores an unregistered key.
  void buyThisCar(const std::string& carKey);
};

class RobotFactory : public ItemFactory<RobotModelController> {
 public:
  void Init();
  std::optional<std::string> isThereARobotThatCanBeBought(bool returnKey) const {
    return firstBuyable(returnKey);
  }
  std::shared_ptr<RobotModelController> getNextLockedRobot() const {
    return firstLockedAtOrAboveCoins();
  }
  void buyThisCar(const std::string& carKey);
};

class LevelFactory {
 public:
  std::map<std::string, std::shared_ptr<LevelModelController>> allLevelModelControllers;

  void Init();
  // Throws when the level key is already registered.
  void addLevelModelController(const std::string& key,
                               std::shared_ptr<LevelModelController> controller);
  // Throws for an unregistered key.
  void unlockThisLevel(const std::string& lvlKey);
  // Name of the first locked level whose cost is at most the game state's coins.
  std::optional<std::string> isThereALevelThatCanBeBought() const;
};
