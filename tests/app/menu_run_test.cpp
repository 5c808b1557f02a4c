// The real executable, headless, from an empty persistent folder to the menu and its dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "run_game.h"
#include "test_support.h"

namespace {

class MenuRun : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  // Runs until two seconds into the menu and returns only the dump's menu section. The status
  // check does not stop the test, and a missing dump comes back as null, so callers must assert
  // that they got an object before indexing it.
  nlohmann::json runToMenu(std::vector<std::string> extra = {}) {
    std::string dump = dir.file("m.json");
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "1",
                                     "--persistent-dir",
                                     dir.path(),
                                     "--set",
                                     "auto.quitOn=scene:MainMenu+2",
                                     "--dump-state",
                                     dump};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = sptest::runGame(args);
    EXPECT_EQ(r.status, 0) << r.output;
    auto text = sp::files::readText(dump);
    if (!text) return nullptr;
    return nlohmann::json::parse(*text)["menu"];
  }
};

TEST_F(MenuRun, AFreshInstallShowsTheWelcomeAndTheEquippedPair) {
  // Nothing is written to the folder first, so these values are the game's own starting state: car
  // 0, robot 0, level 1 and no coins.
  auto m = runToMenu();
  ASSERT_TRUE(m.is_object());
  EXPECT_EQ(m["title"], "Welcome Officer");
  EXPECT_EQ(m["state"], "MainMenu");
  EXPECT_EQ(m["plate"]["car"], 0);
  EXPECT_EQ(m["plate"]["robot"], 0);
  EXPECT_EQ(m["equippedCar"], 0);
  EXPECT_EQ(m["prefs"]["CurrentSelectedLevel"], 1);
  EXPECT_EQ(m["labels"]["coinsText"], "0");
  EXPECT_TRUE(m["labels"]["match"]);
  EXPECT_FALSE(m["visibleScreens"].contains("BonusPanel"));
}

TEST_F(MenuRun, TheLabelsShowTheCoinsAndGemsFileAndAStoredBonusShowsItsNotice) {
  // The file is two int32 streams back to back, coins first and gems second; swapped, the labels
  // would read 77 and 4321. Both saves must be in place before runToMenu starts the game.
  std::vector<std::uint8_t> bytes;
  sp::nrbf::appendInt32Stream(bytes, 4321);
  sp::nrbf::appendInt32Stream(bytes, 77);
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("GlobalDataFile.file"), bytes));
  ASSERT_TRUE(
      sp::files::writeAtomic(dir.file("prefs.json"), std::string(R"({"Bonus": {"int": 1}})")));
  auto m = runToMenu();
  ASSERT_TRUE(m.is_object());
  EXPECT_EQ(m["labels"]["coinsText"], "4321");
  EXPECT_EQ(m["labels"]["gemsText"], "77");
  EXPECT_TRUE(m["labels"]["match"]);
  auto screens = m["visibleScreens"];
  // The bonus notice must be among the visible screens, wherever it stands in the list.
  EXPECT_NE(std::find(screens.begin(), screens.end(), "BonusPanel"), screens.end()) << screens;
  EXPECT_EQ(m["prefs"]["Bonus"], 1);  // handed out only by a turntable
}

}  // namespace
