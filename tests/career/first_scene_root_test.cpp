// The first scene's root piece, built by its scene builder, and its --dump-state sections.
#include <gtest/gtest.h>

#include "career/game_data_handler.h"
#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/io/files.h"
#include "scenes/scene_list.h"
#include "test_support.h"

class FirstSceneRoot : public sptest::EngineTest {
 protected:
  void build() {
    loadTestScene(scenes::addRootObjects);
    engine->frame();
    root = GlobalGameManager::Instance();
    handler = GlobalDataHandler::Instance();
    ASSERT_TRUE(root && handler);
  }
  // What the loading routine does, synchronously, from the shipped files.
  void fill() {
    auto state = sp::files::readText(handler->shippedGameStatePath());
    ASSERT_TRUE(state);
    ASSERT_TRUE(sp::files::writeAtomic(handler->gameStatePath(), *state));
    handler->gameStateTable = sp::plist::Table::make();
    ASSERT_EQ(handler->readGameStateText(*state), GlobalDataHandler::GameStateRead::Loaded);
    root->gameStateController->stateModel->initWithDic(handler->gameStateTable);
    auto text = sp::files::readText(handler->staticDataPath());
    ASSERT_TRUE(text);
    sp::plist::Table catalog;
    ASSERT_TRUE(sp::plist::parse(*text, catalog));
    handler->addCarModels(HashTableDB::getValueForKey(catalog, "Cars").asTable());
    handler->addRobotModels(HashTableDB::getValueForKey(catalog, "Robots").asTable());
    handler->addLevelModels(HashTableDB::getValueForKey(catalog, "Levels").asTable());
  }
  GlobalGameManager* root = nullptr;
  GlobalDataHandler* handler = nullptr;
};

TEST_F(FirstSceneRoot, BuildsTheRootWithTenCareerLevelsFirstUnlocked) {
  build();
  EXPECT_FALSE(root->unlockAllLevelsByDefault);
  ASSERT_TRUE(root->levelDetails && root->globalData);
  ASSERT_EQ(root->TotalLevels(), 10);
  EXPECT_FALSE(root->levelDetails->levels[0].locked);
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(root->levelDetails->levels[i].locked) << i;
  EXPECT_EQ(handler->object().name(), "GlobalDataHandler");
  auto* g = GameDataHandler::Instance();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->gameData.data.levelModel.size(), 3u);
  EXPECT_EQ(g->gameData.data.robotModel.size(), 2u);
  EXPECT_EQ(g->gameData.data.bikeModel.size(), 3u);
  EXPECT_TRUE(engine->prefs().hasKey("GameState"));
}

TEST_F(FirstSceneRoot, StoredProgressOpensTheCareerOneLevelAtATime) {
  engine->prefs().setInt("Locked1", 1);
  engine->prefs().setInt("Complete0", 1);
  build();
  EXPECT_FALSE(root->levelDetails->levels[1].locked);
  EXPECT_TRUE(root->levelDetails->levels[2].locked);
  EXPECT_TRUE(root->levelDetails->levels[0].complete);
}

TEST_F(FirstSceneRoot, DumpReadsNotLoadedBeforeTheLoadAndTheStateAfter) {
  build();
  root->SetCurrentLevel(3);
  root->SetCurrentCarIndex(2);
  root->globalData->coins = 40;
  nlohmann::json before = engine->stateDump().dump();
  EXPECT_EQ(before["gameState"], "not loaded");
  EXPECT_EQ(before["catalog"]["cars"], "not loaded");
  EXPECT_EQ(before["catalog"]["robots"], "not loaded");
  EXPECT_EQ(before["catalog"]["levels"], "not loaded");
  EXPECT_EQ(before["root"]["selectedLevelNumer"], 3);
  EXPECT_EQ(before["root"]["scoreToCollect"], 4000);
  EXPECT_EQ(before["root"]["selectedCarIndex"], 2);
  EXPECT_EQ(before["root"]["selectedModeType"], 0);
  EXPECT_EQ(before["coinsAndGems"]["coins"], 40);
  EXPECT_EQ(before["levelDetails"].size(), 10u);
  EXPECT_EQ(before["levelDetails"][1]["locked"], true);

  fill();
  nlohmann::json after = engine->stateDump().dump();
  EXPECT_EQ(after["gameState"]["money"], "2000");
  EXPECT_EQ(after["gameState"]["equippedCar"], "vehicle_0");
  EXPECT_EQ(after["gameState"]["isBought"], nlohmann::json({"vehicle_0", "robot_0"}));
  EXPECT_EQ(after["gameState"]["unlockedLevels"]["0-0"], "true");
  ASSERT_TRUE(after["catalog"]["cars"].is_array());
  EXPECT_EQ(after["catalog"]["cars"][0]["key"], "vehicle_0");
  EXPECT_EQ(after["catalog"]["cars"][0]["owned"], true);
  EXPECT_EQ(after["catalog"]["cars"][1]["owned"], false);
  EXPECT_EQ(after["catalog"]["levels"][0]["key"], "0-0");
  EXPECT_EQ(after["catalog"]["levels"][0]["unlocked"], true);
  EXPECT_EQ(after["catalog"]["levels"][1]["unlocked"], false);

  // A broken state never breaks the dump.
  handler->gameStateTable->set("isBought", "broken");
  handler->gameStateTable->remove("money");
  EXPECT_NO_THROW(engine->stateDump().dump());
  EXPECT_TRUE(engine->stateDump().dump()["gameState"]["money"].is_null());
}

TEST_F(FirstSceneRoot, TheShippedEconomyWorksEndToEnd) {
  build();
  fill();
  auto& cars = *root->carFactory;
  auto& state = *root->gameStateController;
  int coins = state.getCurrentCoins();
  auto buyable = cars.isThereACarThatCanBeBought(true);
  ASSERT_TRUE(buyable) << "the first money should buy something in the garage";
  auto car = cars.getCarModelControllerForKey(*buyable);
  state.addToCoins(-car->getPrice());
  car->buyThisCar();
  state.setEquippedCar(std::to_string(cars.getIndex(*buyable)));
  sp::plist::Table saved;
  ASSERT_TRUE(sp::plist::parse(*sp::files::readText(handler->gameStatePath()), saved));
  EXPECT_EQ(saved.get("money").asInteger(), coins - car->getPrice());
  EXPECT_TRUE(saved.get("isBought").asTable()->contains(*buyable));
  EXPECT_EQ(saved.get("equippedCar").asString(), *buyable);
}
