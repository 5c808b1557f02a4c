#include <gtest/gtest.h>

#include <limits>

#include "career/front_end_seams.h"
#include "root_fixture.h"

using namespace roottest;

class GameState : public RootTest {
 protected:
  // A stand-in listener object that the seams can tie their handlers to.
  sp::SceneObject* listener = nullptr;
  int cashSounds = 0;
  int barRefreshes = 0;
  std::vector<std::string> order;

  void connectSeams() {
    listener = &engine->createObject("Listener");
    setCashSoundPlayer(
        [this] {
          ++cashSounds;
          order.push_back("sound");
        },
        listener);
    setCurrencyBarRefresher(
        [this] {
          ++barRefreshes;
          // The bar reads the saved value, so the save comes first.
          order.push_back("bar:" + std::to_string(savedState()->get("fuel").asInteger()));
        },
        listener);
  }
};

TEST_F(GameState, EveryChangeIsSavedAtOnceAsAWholeFile) {
  buildRoot();
  loadState(makeState(200, 5));
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<void(const Table&)> check;
  };
  std::vector<Step> steps = {
      {"addToCoins(-300)", [&] { state().addToCoins(-300); },
       [](const Table& t) { EXPECT_EQ(t.get("money").asInteger(), -100); }},
      {"addToNitro(3)", [&] { state().addToNitro(3); },
       [](const Table& t) { EXPECT_EQ(t.get("fuel").asInteger(), 8); }},
      {"setEquippedCar(4)", [&] { state().setEquippedCar("4"); },
       [](const Table& t) { EXPECT_EQ(t.get("equippedCar").asString(), "vehicle_4"); }},
      {"setEquippedRobot(2)", [&] { state().setEquippedRobot("2"); },
       [](const Table& t) { EXPECT_EQ(t.get("equippedRobot").asString(), "robot_2"); }},
      {"buyThisItem", [&] { state().buyThisItem("vehicle_3"); },
       [](const Table& t) {
         EXPECT_EQ(t.get("isBought").asTable()->get("vehicle_3").asString(), "vehicle_3");
       }},
      {"unlockThisLevel", [&] { state().unlockThisLevel("0-4"); },
       [](const Table& t) {
         EXPECT_EQ(t.get("unlockedLevels").asTable()->get("0-4").asString(), "true");
       }},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(sp::files::removeFile(handler->gameStatePath()) ||
                !sp::files::exists(handler->gameStatePath()));
    s.change();
    auto saved = savedState();
    ASSERT_TRUE(saved) << "not written";
    s.check(*saved);
    // The whole table, every required key included, equals the live one.
    EXPECT_EQ(TableValue(saved), TableValue(handler->gameStateTable));
  }
  EXPECT_EQ(state().getCurrentCoins(), -100);
  EXPECT_EQ(state().getCurrentNitro(), 8);
  EXPECT_EQ(state().getEquippedCarKey(true), "4");
  EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_4");
  EXPECT_EQ(state().getEquippedRobotKey(true), "2");
}

TEST_F(GameState, BuyingAnOwnedItemAddsNothingButStillSaves) {
  buildRoot();
  loadState(makeState());
  sp::files::removeFile(handler->gameStatePath());
  state().buyThisItem("vehicle_0");
  auto saved = savedState();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->get("isBought").asTable()->size(), 2u);
  EXPECT_TRUE(state().isItemBought("vehicle_0"));
  EXPECT_FALSE(state().isItemBought("vehicle_1"));
  // boughtItemKeys is the table's own "isBought": additions show at once.
  state().buyThisItem("robot_4");
  EXPECT_TRUE(state().isItemBought("robot_4"));
}

TEST_F(GameState, UnlockingALevelStoredAsFalseReplacesIt) {
  buildRoot();
  auto s = makeState();
  s->get("unlockedLevels").asTable()->set("0-2", "false");
  loadState(s);
  state().unlockThisLevel("0-2");
  auto unlocked = savedState()->get("unlockedLevels").asTable();
  EXPECT_EQ(unlocked->get("0-2").asString(), "true");
  EXPECT_EQ(unlocked->size(), 2u);
}

TEST_F(GameState, CashSoundForEveryCoinChangeAndBarRefreshAfterEachSave) {
  buildRoot();
  loadState(makeState(100, 5));
  // Without a connected front end the balances still change and save.
  state().addToCoins(50);
  state().addToNitro(1);
  EXPECT_EQ(savedState()->get("money").asInteger(), 150);
  EXPECT_EQ(savedState()->get("fuel").asInteger(), 6);

  connectSeams();
  state().addToCoins(25);
  state().addToCoins(-75);  // spending too
  state().addToNitro(2);
  state().buyThisItem("vehicle_2");
  EXPECT_EQ(cashSounds, 2);
  EXPECT_EQ(barRefreshes, 4);
  // The bar reads what was saved: it comes after each save.
  EXPECT_EQ(order,
            (std::vector<std::string>{"sound", "bar:6", "sound", "bar:6", "bar:8", "bar:8"}));

  // A destroyed front end is dropped, not called.
  engine->destroy(*listener);
  engine->frame();
  state().addToCoins(1);
  EXPECT_EQ(cashSounds, 2);
}

TEST_F(GameState, AdditionsHoldAtThe32BitLimits) {
  buildRoot();
  loadState(makeState(std::numeric_limits<std::int32_t>::max() - 10, -5));
  state().addToCoins(100);
  EXPECT_EQ(state().getCurrentCoins(), std::numeric_limits<std::int32_t>::max());
  state().addToNitro(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(state().getCurrentNitro(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(GameState, BeforeTheLoadEveryOperationButInitFails) {
  buildRoot();
  ASSERT_TRUE(root->gameStateController->stateModel);
  EXPECT_FALSE(root->gameStateController->stateModel->gameStateTable);
  EXPECT_THROW(state().getCurrentCoins(), std::exception);
  EXPECT_THROW(state().addToCoins(5), std::exception);
  EXPECT_THROW(state().isItemBought("vehicle_0"), std::exception);
  EXPECT_THROW(state().setEquippedCar("1"), std::exception);
  EXPECT_FALSE(sp::files::exists(handler->gameStatePath()));
}

TEST_F(GameState, SavingIsRefusedUntilAGameStateLoadSucceeded) {
  buildRoot();
  std::string path = handler->gameStatePath();
  ASSERT_TRUE(sp::files::writeAtomic(path, std::string("player's file")));

  // A half-read table (the reader stopped on a bad pair) is never written over the file.
  handler->gameStateTable = Table::make();
  EXPECT_EQ(handler->readGameStateText("<plist version=\"1.0\"><dict><key>money</key>"
                                       "<integer>5</integer><string>x</string></dict></plist>"),
            GlobalDataHandler::GameStateRead::NotParsed);
  EXPECT_FALSE(handler->saveGameState(handler->gameStateTable));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "no game-state load has succeeded"));
  EXPECT_EQ(sp::files::readText(path), "player's file");

  // Read whole but incomplete: still refused.
  auto partial = makeState();
  partial->remove("fuel");
  handler->gameStateTable = Table::make();
  EXPECT_EQ(handler->readGameStateText(sp::plist::write(*partial)),
            GlobalDataHandler::GameStateRead::Incomplete);
  EXPECT_TRUE(log->contains("\"fuel\" is missing, not integer"));
  EXPECT_FALSE(handler->confirmGameStateLoaded());
  EXPECT_FALSE(handler->saveGameState(handler->gameStateTable));
  EXPECT_EQ(sp::files::readText(path), "player's file");

  // Repaired: confirmed, and saving goes through.
  handler->gameStateTable->set("fuel", std::int32_t{0});
  EXPECT_TRUE(handler->confirmGameStateLoaded());
  EXPECT_TRUE(handler->saveGameState(handler->gameStateTable));
  EXPECT_EQ(savedState()->get("money").asInteger(), 1000);
}

TEST_F(GameState, TheLoadCheckNamesTheKeyAndKind) {
  struct Case {
    const char* key;
    TableValue value;  // none removes the key
    const char* problem;
  };
  const Case cases[] = {
      {"money", TableValue("1000"), "\"money\" is string, not integer"},
      {"fuel", TableValue(), "\"fuel\" is missing, not integer"},
      {"isBought", TableValue("vehicle_0"), "\"isBought\" is string, not dict"},
      {"upgradedCars", TableValue(), "\"upgradedCars\" is missing, not dict"},
      {"upgradedRobots", TableValue(sp::plist::List::make()),
       "\"upgradedRobots\" is array, not dict"},
      {"unlockedLevels", TableValue(), "\"unlockedLevels\" is missing, not dict"},
      {"equippedCar", TableValue(std::int32_t{0}), "\"equippedCar\" is integer, not string"},
      {"equippedRobot", TableValue(), "\"equippedRobot\" is missing, not string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto s = makeState();
    if (c.value.isNone())
      s->remove(c.key);
    else
      s->set(c.key, c.value);
    std::string problem;
    EXPECT_FALSE(GlobalDataHandler::isCompleteGameState(*s, &problem));
    EXPECT_EQ(problem, c.problem);
  }
  EXPECT_TRUE(GlobalDataHandler::isCompleteGameState(*makeState()));
}

TEST_F(GameState, MissingOrWrongKindKeysFailTheirOperations) {
  buildRoot();
  loadState(makeState());
  auto& t = *handler->gameStateTable;
  t.set("money", "lots");
  EXPECT_THROW(state().addToCoins(1), std::runtime_error);
  EXPECT_EQ(t.get("money").asString(), "lots");
  t.remove("equippedCar");
  EXPECT_EQ(state().getEquippedCarKey(false), "");
  EXPECT_THROW(state().getEquippedCarKey(true), std::runtime_error);
  t.remove("isBought");
  EXPECT_THROW(state().buyThisItem("x"), std::runtime_error);
  EXPECT_EQ(state().getCurrentlySelectedLevel(), "");
  t.set("selectedLevel", "0-3");
  EXPECT_EQ(state().getCurrentlySelectedLevel(), "0-3");
}

TEST_F(GameState, AFailedWriteIsLoggedAndTheTableKept) {
  buildRoot();
  loadState(makeState(10));
  // A regular file where the folder should be: the write cannot happen.
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("blocker"), std::string("x")));
  handler->gameStateFileName = "blocker/GameStateData.plist";
  state().addToCoins(5);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Cannot write"));
  EXPECT_EQ(state().getCurrentCoins(), 15);
}

// A purchase is one write: until it ends the file holds the state before it, never the car
// owned with the money untaken (what a kill between the two saves used to leave).
TEST_F(GameState, APurchaseIsWrittenOnceWhenItEnds) {
  buildRoot();
  loadState(makeState(2000));
  state().saveGameState();
  {
    GameStateController::SingleSave purchase(state());
    state().buyThisItem("vehicle_1");
    {
      GameStateController::SingleSave inner(state());
      state().addToCoins(-1500);
    }
    auto during = savedState();
    ASSERT_TRUE(during);
    EXPECT_EQ(during->get("money").asInteger(), 2000);
    EXPECT_FALSE(during->get("isBought").asTable()->contains("vehicle_1"));
    state().setEquippedCar("1");
  }
  auto after = savedState();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->get("money").asInteger(), 500);
  EXPECT_TRUE(after->get("isBought").asTable()->contains("vehicle_1"));
  EXPECT_EQ(after->get("equippedCar").asString(), "vehicle_1");
  // Nothing left pending: the next change saves at once again.
  state().addToCoins(1);
  EXPECT_EQ(savedState()->get("money").asInteger(), 501);
}

// A purchase with nothing to save writes nothing; one whose write fails logs it.
TEST_F(GameState, APurchaseWithoutChangesWritesNothingAndAFailedOneIsLogged) {
  buildRoot();
  loadState(makeState(10));
  sp::files::removeFile(handler->gameStatePath());
  { GameStateController::SingleSave purchase(state()); }
  EXPECT_FALSE(sp::files::exists(handler->gameStatePath()));
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("blocker"), std::string("x")));
  handler->gameStateFileName = "blocker/GameStateData.plist";
  {
    GameStateController::SingleSave purchase(state());
    state().addToCoins(5);
  }
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Cannot write"));
  EXPECT_EQ(state().getCurrentCoins(), 15);
}
