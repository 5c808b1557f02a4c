#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "career/game_state_model.h"
#include "launch_fixture.h"
#include "platform/io/files.h"

namespace {

class GameStateRecoveryTest : public sptest::LaunchTest {
 protected:
  std::string stateFile() const { return persistentFile("GameStateData.plist"); }
  std::string corruptFile() const { return persistentFile("GameStateData.plist.corrupt"); }
  const sp::plist::Table& liveState() {
    return *GlobalGameManager::root().gameStateController->stateModel->gameStateTable;
  }
};

// A file that does not read whole is kept beside and the shipped copy taken again.
TEST_F(GameStateRecoveryTest, AFileThatDoesNotParseIsKeptBesideAndReplaced) {
  std::string shipped = shippedGameState();
  struct Case {
    const char* name;
    std::string bytes;
  };
  Case cases[] = {
      {"torn", shipped.substr(0, shipped.size() / 2)},
      {"empty", ""},
      {"not a property list", "{\"money\": 2000}"},
      {"wrong root kind", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"malformed pair",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>money</key>"
       "<key>fuel</key></dict></plist>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    ASSERT_TRUE(sp::files::writeAtomic(corruptFile(), std::string("an older one")));
    ASSERT_TRUE(sp::files::writeAtomic(stateFile(), c.bytes));
    launch();
    ASSERT_GT(runToMenu(), 0);
    EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                              "does not parse whole; kept beside as "
                              "GameStateData.plist.corrupt"));
    EXPECT_EQ(*sp::files::readText(corruptFile()), c.bytes);
    EXPECT_EQ(*sp::files::readText(stateFile()), shipped);
    EXPECT_EQ(handler()->gameStateOutcome(), "recovered from shipped copy");
    EXPECT_EQ(liveState().find("money")->asInteger(), 2000);
    EXPECT_FALSE(log->contains("Loading stopped"));
    // The recovered state saves again.
    EXPECT_TRUE(handler()->saveGameState(handler()->gameStateTable));
    engine->shutdown();
  }
}

// A whole file missing a required key (or holding it as another kind) gets just those keys
// from the shipped copy; the player's own keys stay.
TEST_F(GameStateRecoveryTest, MissingOrMistypedKeysComeFromTheShippedCopyAndTheRestStays) {
  struct Case {
    const char* name;
    const char* key;
    const char* replacement;  // nullptr: the key is removed
  };
  Case cases[] = {
      {"missing dict", "upgradedCars", nullptr},
      {"missing text", "equippedRobot", nullptr},
      {"wrong kind", "isBought", "<string>vehicle_0</string>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    sp::plist::Table t;
    ASSERT_TRUE(sp::plist::parse(shippedGameState(), t));
    t.set("money", std::int32_t{4321});
    t.set("playerNote", std::string("mine"));
    if (c.replacement) {
      t.set(c.key, std::string("vehicle_0"));
    } else {
      t.remove(c.key);
    }
    std::string bytes = sp::plist::write(t);
    ASSERT_TRUE(sp::files::writeAtomic(stateFile(), bytes));
    launch();
    ASSERT_GT(runToMenu(), 0);
    EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                              "misses required keys; kept beside as "
                              "GameStateData.plist.corrupt"));
    EXPECT_TRUE(log->contains(std::string("taken from the shipped copy: ") + c.key));
    EXPECT_EQ(*sp::files::readText(corruptFile()), bytes);
    EXPECT_EQ(handler()->gameStateOutcome(), "repaired keys");
    EXPECT_EQ(liveState().find("money")->asInteger(), 4321);
    EXPECT_TRUE(GlobalDataHandler::isCompleteGameState(liveState()));
    // And on disk, saved with the mended keys and the player's own.
    sp::plist::Table saved;
    ASSERT_TRUE(sp::plist::parse(*sp::files::readText(stateFile()), saved));
    EXPECT_EQ(saved.find("money")->asInteger(), 4321);
    EXPECT_EQ(saved.find("playerNote")->asString(), "mine");
    EXPECT_TRUE(GlobalDataHandler::isCompleteGameState(saved));
    EXPECT_FALSE(log->contains("Loading stopped"));
    engine->shutdown();
  }
}

// An entry the catalog step cannot read used to stop the loading run on every launch, and the
// menu came with no catalog. It is mended like a missing key: copy kept, entry from the
// shipped copy (or dropped when the shipped copy has none), the rest of the player's state kept.
TEST_F(GameStateRecoveryTest, AnEntryTheCatalogCannotReadIsMendedAndTheCatalogLoads) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    std::function<void(sp::plist::Table&)> spoil;
    bool fromShipped;  // else dropped
  };
  const Case cases[] = {
      {"an unlock flag of \"maybe\"", "unlockedLevels", "0-0",
       [](sp::plist::Table& t) { t.find("unlockedLevels")->asTable()->set("0-0", "maybe"); }, true},
      {"an unlock flag that is a number", "unlockedLevels", "0-3",
       [](sp::plist::Table& t) {
         t.find("unlockedLevels")->asTable()->set("0-3", std::int32_t{1});
       },
       false},
      {"an upgrade entry that is not text", "upgradedCars", "vehicle_0",
       [](sp::plist::Table& t) {
         auto ups = sp::plist::Table::make();
         ups->set("engine", std::int32_t{2});
         t.find("upgradedCars")->asTable()->set("vehicle_0", ups);
       },
       false},
      {"an upgrade list that is text", "upgradedRobots", "robot_0",
       [](sp::plist::Table& t) { t.find("upgradedRobots")->asTable()->set("robot_0", "all"); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    sp::plist::Table t;
    ASSERT_TRUE(sp::plist::parse(shippedGameState(), t));
    t.set("money", std::int32_t{777});
    t.find("unlockedLevels")->asTable()->set("0-1", "TRUE");
    c.spoil(t);
    std::string bytes = sp::plist::write(t);
    ASSERT_TRUE(sp::files::writeAtomic(stateFile(), bytes));
    launch();
    ASSERT_GT(runToMenu(), 0);
    EXPECT_FALSE(log->contains("Loading stopped"));
    EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                              "holds entries that do not read; kept beside as "
                              "GameStateData.plist.corrupt"));
    EXPECT_TRUE(log->contains(std::string("Game state entry ") + c.section + "/" + c.key));
    EXPECT_EQ(*sp::files::readText(corruptFile()), bytes);
    EXPECT_EQ(handler()->gameStateOutcome(), "repaired entries");
    // The catalog is in, and the player's own values stayed.
    auto& levels = GlobalGameManager::root().levelFactory->allLevelModelControllers;
    EXPECT_GT(levels.size(), 0u);
    EXPECT_GT(GlobalGameManager::root().carFactory->allCarModelControllers.size(), 0u);
    EXPECT_EQ(liveState().find("money")->asInteger(), 777);
    const auto* mended = liveState().find(c.section)->asTable()->find(c.key);
    if (c.fromShipped) {
      ASSERT_TRUE(mended);
      EXPECT_EQ(mended->asString(), "true");
    } else {
      EXPECT_FALSE(mended);
    }
    sp::plist::Table saved;
    ASSERT_TRUE(sp::plist::parse(*sp::files::readText(stateFile()), saved));
    EXPECT_TRUE(GlobalDataHandler::isCompleteGameState(saved));
    EXPECT_EQ(saved.find("unlockedLevels")->asTable()->find("0-1")->asString(), "TRUE");
    engine->shutdown();
  }
}

// The shipped, read-only data is not the player's: when it does not load, the splash stays
// with a line naming the file, and the menu is never entered without the catalog.
TEST_F(GameStateRecoveryTest, ShippedDataThatDoesNotLoadStopsAtTheSplashNamingTheFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage catalog", "StaticData.plist", "\x01\x02 garbage"},
      {"catalog without its lists", "StaticData.plist",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"},
      {"garbage shipped game state", "GameStateData.plist", "garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sptest::TempDir data;
    fs::copy(sptest::sourceDataDir(), data.path(), fs::copy_options::recursive);
    ASSERT_TRUE(sp::files::writeAtomic(data.file(c.file), c.bytes));
    sptest::TempDir persistent;
    sp::EngineConfig config;
    config.dataDir = data.path();
    config.persistentDir = persistent.path();
    log->clear();
    launch(config);
    for (int i = 0; i < 1200 && !engine->isShutDown(); ++i) engine->frame();
    EXPECT_TRUE(engine->isShutDown());  // headless: nothing more to wait for
    EXPECT_TRUE(log->contains(sp::LogLevel::Error, std::string("Loading stopped: ") + c.file));
    EXPECT_TRUE(
        log->contains(sp::LogLevel::Error, std::string("The game cannot start: ") + c.file));
    EXPECT_TRUE(log->contains(std::string("CANNOT LOAD ") + c.file));
    EXPECT_FALSE(log->contains("EMERGENCY DISPATCHERS TAKING SEATS"));
    EXPECT_NE(scene(), "MainMenu");
  }
}

}  // namespace
