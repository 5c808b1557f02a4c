#include "career/catalog_factories.h"

#include <stdexcept>

#include "career/global_game_manager.h"

namespace {
int stateCoins() {
  return GlobalGameManager::root().stateController().getCurrentCoins();
}
}  // namespace

template <class Controller>
void ItemFactory<Controller>::addCarModelController(const std::string& key,
                                                    std::shared_ptr<Controller> controller) {
  if (!allCarModelControllers.emplace(key, std::move(controller)).second)
    throw std::runtime_error("Catalog key " + key + " is registered twice");
}

template <class Controller>
bool ItemFactory<Controller>::isTereAnyThingToBuy() const {
  for (const auto& [key, c] : allCarModelControllers)
    if (!c->getIfBought()) return true;
  return false;
}

template <class Controller>
bool ItemFactory<Controller>::getIfCarIsBought(const std::string& carKey) const {
  auto it = allCarModelControllers.find(carKey);
  return it != allCarModelControllers.end() && it->second->getIfBought();
}

template <class Controller>
std::shared_ptr<Controller> ItemFactory<Controller>::getCarModelByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(allCarModelControllers.size())) return nullptr;
  auto it = allCarModelControllers.begin();
  std::advance(it, index);
  return it->second;
}

template <class Controller>
std::shared_ptr<Controller> ItemFactory<Controller>::getCarModelControllerForKey(
    const std::string& key) const {
  auto it = allCarModelControllers.find(key);
  return it == allCarModelControllers.end() ? nullptr : it->second;
}

template <class Controller>
int ItemFactory<Controller>::getIndex(const std::string& key) const {
  auto underscore = key.find('_');
  if (underscore == std::string::npos)
    throw std::runtime_error("Catalog key " + key + " has no index");
  return parseDecimalText(key.substr(underscore + 1), "Catalog key index");
}

template <class Controller>
std::optional<std::string> ItemFactory<Controller>::firstBuyable(bool returnKey) const {
  int coins = stateCoins();
  for (const auto& [key, c] : allCarModelControllers) {
    if (!c->getIfBought() && c->getPrice() <= coins) return returnKey ? key : c->displayName();
  }
  return std::nullopt;
}

template <class Controller>
std::shared_ptr<Controller> ItemFactory<Controller>::firstLockedAtOrAboveCoins() const {
  int coins = stateCoins();
  for (const auto& [key, c] : allCarModelControllers)
    if (!c->getIfBought() && c->getPrice() >= coins) return c;
  return nullptr;
}

template class ItemFactory<CarModelController>;
template class ItemFactory<RobotModelController>;

void CarFactory::Init() {
  allCarModelControllers.clear();
}

void CarFactory::buyThisCar(const std::string& carKey) {
  if (auto c = getCarModelControllerForKey(carKey)) c->buyThisCar();
}

void RobotFactory::Init() {
  allCarModelControllers.clear();
}

void RobotFactory::buyThisCar(const std::string& carKey) {
  if (auto c = getCarModelControllerForKey(carKey)) c->buyThisRobot();
}

void LevelFactory::Init() {
  allLevelModelControllers.clear();
}

void LevelFactory::addLevelModelController(const std::string& key,
                                           std::shared_ptr<LevelModelController> controller) {
  if (!allLevelModelControllers.emplace(key, std::move(controller)).second)
    throw std::runtime_error("Level key " + key + " is registered twice");
}

void LevelFactory::unlockThisLevel(const std::string& lvlKey) {
  auto it = allLevelModelControllers.find(lvlKey);
  if (it == allLevelModelControllers.end())
    throw std::runtime_error("Level key " + lvlKey + " is not in the catalog");
  it->second->unlockThisLevel();
}

std::optional<std::string> LevelFactory::isThereALevelThatCanBeBought() const {
  int coins = stateCoins();
  for (const auto& [key, c] : allLevelModelControllers)
    if (!c->getIfUnlocked() && c->getLevelCost() <= coins) return c->getLevelName();
  return std::nullopt;
}
