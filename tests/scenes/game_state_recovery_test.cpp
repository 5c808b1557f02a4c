#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/io/files.h"
#include "root/game_state_model.h"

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

}  // namespace
