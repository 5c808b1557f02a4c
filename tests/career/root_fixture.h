#pragma once
// A test scene holding the root and the data handler, filled through the same operations the
// loading routine calls.
#include <gtest/gtest.h>

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace roottest {

using sp::plist::List;
using sp::plist::Table;

// A complete game state with the given coins; vehicle_0 and robot_0 owned.
inline KeyedTable makeState(int money = 1000, int fuel = 5) {
  auto t = Table::make();
  t->set("money", std::int32_t{money});
  t->set("fuel", std::int32_t{fuel});
  auto bought = Table::make();
  bought->set("vehicle_0", "vehicle_0");
  bought->set("robot_0", "robot_0");
  t->set("isBought", bought);
  t->set("upgradedCars", Table::make());
  t->set("upgradedRobots", Table::make());
  t->set("equippedCar", "vehicle_0");
  t->set("equippedRobot", "robot_0");
  auto unlocked = Table::make();
  unlocked->set("0-0", "true");
  t->set("unlockedLevels", unlocked);
  return t;
}

inline KeyedTable carEntry(int index, int price) {
  auto e = Table::make();
  e->set("name", "Car " + std::to_string(index));
  e->set("key", "vehicle_" + std::to_string(index));
  e->set("price", std::int32_t{price});
  e->set("speed", std::int32_t{50 + index});
  e->set("grip", std::int32_t{40 + index});
  e->set("acceleration", std::int32_t{30 + index});
  return e;
}

inline KeyedTable robotEntry(int index, int price) {
  auto e = Table::make();
  e->set("name", "Robot " + std::to_string(index));
  e->set("key", "robot_" + std::to_string(index));
  e->set("price", std::int32_t{price});
  e->set("energy", std::int32_t{10 + index});
  e->set("ammo", std::int32_t{20 + index});
  e->set("fireRate", std::int32_t{30 + index});
  e->set("speed", std::int32_t{40 + index});
  return e;
}

inline KeyedTable levelEntry(const std::string& name, const std::string& cost) {
  auto e = Table::make();
  e->set("levelName", name);
  e->set("levelReward", std::int32_t{250});
  e->set("levelCost", cost);
  e->set("levelAiNumber", std::int32_t{3});
  e->set("levelScoreRequired", std::int32_t{1500});
  return e;
}

// Cars priced 0, 100, 200, ...; robots the same.
inline KeyedTable makeCatalog(int cars, int robots) {
  auto carList = List::make();
  for (int i = 0; i < cars; ++i) carList->push_back(carEntry(i, 100 * i));
  auto robotList = List::make();
  for (int i = 0; i < robots; ++i) robotList->push_back(robotEntry(i, 100 * i));
  auto carsTable = Table::make();
  carsTable->set("allCars", carList);
  auto robotsTable = Table::make();
  robotsTable->set("allRobots", robotList);
  auto section = Table::make();
  section->set("0", levelEntry("First", "0"));
  section->set("1", levelEntry("Second", "500"));
  section->set("2", levelEntry("Third", "900"));
  auto levels = Table::make();
  levels->set("0", section);
  auto c = Table::make();
  c->set("Cars", carsTable);
  c->set("Robots", robotsTable);
  c->set("Levels", levels);
  return c;
}

class RootTest : public sptest::EngineTest {
 protected:
  GlobalGameManager* root = nullptr;
  GlobalDataHandler* handler = nullptr;
  std::shared_ptr<LevelDetails> details;
  std::shared_ptr<GlobalGameDataAsset> data;

  void buildRoot(int levelCount = 5, bool unlockAll = true) {
    details = std::make_shared<LevelDetails>();
    for (int i = 0; i < levelCount; ++i) details->levels.push_back({i, i != 0, false});
    data = std::make_shared<GlobalGameDataAsset>();
    loadTestScene([&](sp::Scene& s) {
      auto& r = s.createObject("Root").addComponent<GlobalGameManager>();
      r.unlockAllLevelsByDefault = unlockAll;
      r.levelDetails = details;
      r.globalData = data;
      s.createObject("Handler").addComponent<GlobalDataHandler>();
    });
    root = GlobalGameManager::Instance();
    handler = GlobalDataHandler::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(handler, nullptr);
  }

  // Steps 1-4 of the loading routine: parse the state text, hand the table to the model.
  void loadStateText(const std::string& text) {
    handler->gameStateTable = Table::make();
    ASSERT_EQ(handler->readGameStateText(text), GlobalDataHandler::GameStateRead::Loaded);
    root->gameStateController->stateModel->initWithDic(handler->gameStateTable);
  }
  void loadState(const KeyedTable& state) { loadStateText(sp::plist::write(*state)); }

  // The catalog steps: cars, robots, levels.
  void loadCatalog(const KeyedTable& catalog) {
    handler->addCarModels(catalog->get("Cars").asTable());
    handler->addRobotModels(catalog->get("Robots").asTable());
    handler->addLevelModels(catalog->get("Levels").asTable());
  }

  GameStateController& state() { return *root->gameStateController; }

  // The game-state file as it is on disk now.
  KeyedTable savedState() {
    auto text = sp::files::readText(handler->gameStatePath());
    if (!text) return nullptr;
    auto t = Table::make();
    if (!sp::plist::parse(*text, *t)) return nullptr;
    return t;
  }
};

}  // namespace roottest
