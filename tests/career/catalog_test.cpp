#include <gtest/gtest.h>

#include "root_fixture.h"

using namespace roottest;

class Catalog : public RootTest {};

TEST_F(Catalog, KeysSortAsTextSoVehicle10FallsBetween1And2) {
  buildRoot();
  loadState(makeState());
  loadCatalog(makeCatalog(12, 3));
  std::vector<std::string> keys;
  for (const auto& [k, c] : root->carFactory->allCarModelControllers) keys.push_back(k);
  std::vector<std::string> expected = {"vehicle_0", "vehicle_1", "vehicle_10", "vehicle_11",
                                       "vehicle_2", "vehicle_3", "vehicle_4",  "vehicle_5",
                                       "vehicle_6", "vehicle_7", "vehicle_8",  "vehicle_9"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(root->carFactory->getCarModelByIndex(2)->key(), "vehicle_10");
  EXPECT_EQ(root->carFactory->getIndex("vehicle_10"), 10);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "Catalog holds 12 cars"));
  EXPECT_FALSE(log->contains("robots; past"));
}

TEST_F(Catalog, OwnershipAndUpgradesComeFromTheGameState) {
  buildRoot();
  auto s = makeState();
  auto upgradedCars = Table::make();
  auto forOwned = Table::make();
  forOwned->set("engine_1", "+3");
  upgradedCars->set("vehicle_0", forOwned);
  auto forOther = Table::make();
  forOther->set("engine_1", "+3");
  upgradedCars->set("vehicle_1", forOther);  // not owned: no bought upgrades
  s->set("upgradedCars", upgradedCars);
  loadState(s);
  auto catalog = makeCatalog(3, 2);
  loadCatalog(catalog);
  auto car0 = root->carFactory->getCarModelControllerForKey("vehicle_0");
  auto car1 = root->carFactory->getCarModelControllerForKey("vehicle_1");
  EXPECT_TRUE(car0->getIfBought());
  EXPECT_EQ(car0->carModel->upgradesBought, std::vector<std::string>{"engine_1+3"});
  EXPECT_FALSE(car1->getIfBought());
  EXPECT_TRUE(car1->carModel->upgradesBought.empty());
  EXPECT_TRUE(root->robotFactory->getIfCarIsBought("robot_0"));
  EXPECT_FALSE(root->robotFactory->getIfCarIsBought("robot_1"));
  EXPECT_FALSE(root->robotFactory->getIfCarIsBought("robot_9"));
}

TEST_F(Catalog, BuyableAndNextLockedQuestions) {
  buildRoot();
  loadState(makeState(200));  // cars cost 0, 100, 200, 300; car 0 owned
  loadCatalog(makeCatalog(4, 2));
  auto& cars = *root->carFactory;
  // Coins equal to a price: buyable and also the next locked one.
  EXPECT_EQ(cars.isThereACarThatCanBeBought(true), "vehicle_1");
  EXPECT_EQ(cars.isThereACarThatCanBeBought(false), "Car 1");
  root->carFactory->getCarModelControllerForKey("vehicle_1")->buyThisCar();
  EXPECT_EQ(cars.isThereACarThatCanBeBought(true), "vehicle_2");
  EXPECT_EQ(cars.getNextLockedCar()->key(), "vehicle_2");
  EXPECT_TRUE(cars.isTereAnyThingToBuy());

  cars.buyThisCar("vehicle_2");
  cars.buyThisCar("vehicle_3");
  cars.buyThisCar("vehicle_99");  // unregistered: ignored
  EXPECT_FALSE(cars.isTereAnyThingToBuy());
  EXPECT_EQ(cars.isThereACarThatCanBeBought(true), std::nullopt);
  EXPECT_EQ(cars.getNextLockedCar(), nullptr);
  // Buying records the key as owned in the saved file; no coins are taken here.
  auto saved = savedState();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->get("isBought").asTable()->contains("vehicle_3"));
  EXPECT_EQ(saved->get("money").asInteger(), 200);

  auto& robots = *root->robotFactory;
  EXPECT_EQ(robots.isThereARobotThatCanBeBought(true), "robot_1");
  // robot_1 costs 100, below the 200 coins: buyable, but not a next locked one.
  EXPECT_EQ(robots.getNextLockedRobot(), nullptr);
  robots.buyThisCar("robot_1");
  EXPECT_TRUE(robots.getIfCarIsBought("robot_1"));
  EXPECT_EQ(robots.isThereARobotThatCanBeBought(false), std::nullopt);
}

TEST_F(Catalog, IndexLookupsAndStats) {
  buildRoot();
  loadState(makeState());
  loadCatalog(makeCatalog(3, 3));
  auto& cars = *root->carFactory;
  EXPECT_EQ(cars.getCarModelByIndex(-1), nullptr);
  EXPECT_EQ(cars.getCarModelByIndex(3), nullptr);
  EXPECT_EQ(cars.getCarModelByIndex(1)->key(), "vehicle_1");
  EXPECT_EQ(cars.getCarModelControllerForKey("vehicle_7"), nullptr);
  EXPECT_EQ(root->robotFactory->getIndex("robot_12"), 12);
  EXPECT_THROW(cars.getIndex("vehicle"), std::runtime_error);

  auto car = cars.getCarModelByIndex(2);
  CarSpecs s = car->getCarSpecsStruct();
  EXPECT_EQ(s.engine, s.speed);
  EXPECT_EQ(s.speed, 52.f);
  EXPECT_EQ(s.grip, 42.f);
  EXPECT_EQ(s.acceleration, 32.f);
  EXPECT_EQ(car->carSpecs.grip, 42.f);
  EXPECT_EQ(car->getPrice(), 200);
  RobotSpecs r = root->robotFactory->getCarModelByIndex(1)->getCarSpecsStruct();
  EXPECT_EQ(r.energy, 11.f);
  EXPECT_EQ(r.ammo, 21.f);
  EXPECT_EQ(r.fireRate, 31.f);
  EXPECT_EQ(r.speed, 41.f);
}

TEST_F(Catalog, AWrongKindMakesTheAskingOperationFail) {
  buildRoot();
  loadState(makeState());
  auto catalog = makeCatalog(2, 1);
  auto car1 = (*catalog->get("Cars").asTable()->get("allCars").asList())[1].asTable();
  car1->set("price", "100");  // a text, not an integer
  car1->remove("grip");
  loadCatalog(catalog);
  auto c = root->carFactory->getCarModelControllerForKey("vehicle_1");
  EXPECT_THROW(c->getPrice(), std::runtime_error);
  EXPECT_THROW(c->getCarSpecsStruct(), std::runtime_error);
  EXPECT_THROW(root->carFactory->isThereACarThatCanBeBought(true), std::runtime_error);
}

TEST_F(Catalog, RepeatedKeysAndMissingListsStopTheStep) {
  buildRoot();
  loadState(makeState());
  auto catalog = makeCatalog(2, 1);
  auto list = catalog->get("Cars").asTable()->get("allCars").asList();
  list->push_back(carEntry(0, 5));
  EXPECT_THROW(handler->addCarModels(catalog->get("Cars").asTable()), std::runtime_error);
  EXPECT_EQ(root->carFactory->allCarModelControllers.size(), 2u);
  auto noList = Table::make();
  EXPECT_THROW(handler->addRobotModels(noList), sp::plist::KindError);
  EXPECT_TRUE(log->contains("Key : allRobotsnot found when parsing some table"));
  EXPECT_THROW(handler->addLevelModels(nullptr), std::exception);
}

TEST_F(Catalog, NameAndKeyMissingGiveEmptyValuesAfterTheLookupLine) {
  buildRoot();
  auto e = Table::make();
  CarModel m;
  m.initWithDic(e);
  EXPECT_EQ(m.carName, "");
  EXPECT_EQ(m.carKey, "");
  EXPECT_TRUE(m.allUpgradeModelGroups.empty());
  EXPECT_TRUE(log->contains("Key : namenot found"));
  EXPECT_TRUE(log->contains("Key : keynot found"));
}

TEST_F(Catalog, UpgradeGroupsAndTheSignRule) {
  auto e = carEntry(1, 100);
  auto upgrades = Table::make();
  auto engineList = List::make();
  auto u = Table::make();
  u->set("name", "Turbo");
  u->set("uniqueName", "engine_1");
  u->set("priceMoney", "400");
  u->set("priceGold", "5");
  auto stats = Table::make();
  stats->set("speed", "+5");
  stats->set("grip", "-2");
  stats->set("acceleration", "x2");
  u->set("stats", stats);
  engineList->push_back(u);
  upgrades->set("Engine", engineList);
  upgrades->set("Tyres", List::make());
  e->set("Upgrades", upgrades);
  CarModel m;
  m.initWithDic(e);
  ASSERT_EQ(m.allUpgradeModelGroups.size(), 2u);
  EXPECT_EQ(m.allUpgradeModelGroups[0].groupName, "Engine");
  EXPECT_TRUE(m.allUpgradeModelGroups[1].allUpgradeModels.empty());
  const auto& up = m.allUpgradeModelGroups[0].allUpgradeModels.at(0);
  EXPECT_EQ(up.upgradeName, "Turbo");
  EXPECT_EQ(up.upgradeKey, "engine_1");
  EXPECT_EQ(up.moneyCost, "400");
  EXPECT_EQ(up.goldCost, "5");
  EXPECT_EQ(up.upgradeValues.at("speed"), 5.f);
  EXPECT_EQ(up.upgradeValues.at("grip"), -2.f);
  EXPECT_EQ(up.upgradeValues.at("acceleration"), -2.f);

  struct Case {
    const char* text;
    float value;
    bool fails;
  };
  for (const Case& c : {Case{"+5", 5.f, false}, Case{"-2.5", -2.5f, false}, Case{"x2", -2.f, false},
                        Case{"+", 0, true}, Case{"", 0, true}, Case{"+abc", 0, true}}) {
    SCOPED_TRACE(c.text);
    if (c.fails)
      EXPECT_THROW(GenericUpgradeModel::parseThisString(c.text), std::runtime_error);
    else
      EXPECT_EQ(GenericUpgradeModel::parseThisString(c.text), c.value);
  }
  u->remove("stats");
  CarModel broken;
  EXPECT_THROW(broken.initWithDic(e), std::runtime_error);
}

TEST_F(Catalog, LevelsUnlockFromTheStateAndOnDemand) {
  buildRoot();
  auto s = makeState(600);
  auto unlocked = s->get("unlockedLevels").asTable();
  unlocked->set("0-0", "True");  // letter case ignored
  unlocked->set("0-1", "false");
  loadState(s);
  loadCatalog(makeCatalog(1, 1));
  auto& levels = *root->levelFactory;
  ASSERT_EQ(levels.allLevelModelControllers.size(), 3u);
  auto l0 = levels.allLevelModelControllers.at("0-0");
  auto l1 = levels.allLevelModelControllers.at("0-1");
  auto l2 = levels.allLevelModelControllers.at("0-2");  // absent from the state: locked
  EXPECT_TRUE(l0->getIfUnlocked());
  EXPECT_FALSE(l1->getIfUnlocked());
  EXPECT_FALSE(l2->getIfUnlocked());
  EXPECT_EQ(l1->getKey(), "0-1");
  EXPECT_EQ(l1->getSectionNumber(), "0");
  EXPECT_EQ(l1->getLevelName(), "Second");
  EXPECT_EQ(l1->getLevelCost(), 500);
  EXPECT_EQ(l1->getLevelReward(), 250);
  EXPECT_EQ(l1->getAiNumber(), 3);
  EXPECT_EQ(l1->getMaxScore(), 1500);
  EXPECT_EQ(l1->getItemKey(), std::nullopt);

  // Cost 500 <= 600 coins: buyable; 900 is not.
  EXPECT_EQ(levels.isThereALevelThatCanBeBought(), "Second");
  levels.unlockThisLevel("0-1");
  EXPECT_TRUE(l1->getIfUnlocked());
  EXPECT_EQ(savedState()->get("unlockedLevels").asTable()->get("0-1").asString(), "true");
  EXPECT_EQ(levels.isThereALevelThatCanBeBought(), std::nullopt);
  EXPECT_THROW(levels.unlockThisLevel("9-9"), std::runtime_error);
  EXPECT_THROW(levels.addLevelModelController("0-1", l1), std::runtime_error);
}

// The load check refuses such a state (the loading run then mends it); a table handed to the
// catalog step unchecked still stops it rather than guessing.
TEST_F(Catalog, AnUnlockTextOtherThanTrueOrFalseFails) {
  buildRoot();
  auto s = makeState();
  s->get("unlockedLevels").asTable()->set("0-1", "yes");
  std::string problem;
  EXPECT_FALSE(GlobalDataHandler::isCompleteGameState(*s, &problem));
  EXPECT_EQ(problem, "\"unlockedLevels\" entry \"0-1\" is \"yes\", not true or false");
  handler->gameStateTable = s;
  EXPECT_THROW(loadCatalog(makeCatalog(1, 1)), std::runtime_error);
}

TEST_F(Catalog, LevelControllerDefaults) {
  LevelModelController c;
  c.Init();
  EXPECT_EQ(c.getKey(), "0-0");
  EXPECT_EQ(c.getSectionNumber(), "0");
  EXPECT_FALSE(c.getIfUnlocked());
  EXPECT_EQ(c.model->levelNumber, "0");
  EXPECT_EQ(c.model->levelCost, 0);
  auto e = levelEntry("Gated", "12");
  e->set("levelItemReq", "vehicle_2");
  c.model->initWithDic("3", "4", e);
  EXPECT_EQ(c.getKey(), "3-4");
  EXPECT_EQ(c.getItemKey(), "vehicle_2");
  e->set("levelCost", std::int32_t{12});  // must be a text
  EXPECT_THROW(c.getLevelCost(), std::runtime_error);
}
