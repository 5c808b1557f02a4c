// The autoplay bot's career in the real executable: from an empty persistent folder it plays
// levels 1 to 10 through the menu's level list and wins them all; the dump holds each level's
// record. One seed (the seeds 1 to 10 are run by hand, docs/career.md).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

TEST(CareerRun, TheBotWinsLevelsOneToTenFromAFreshInstall) {
  sptest::TempDir dir;
  auto run =
      sptest::runGame({"--headless", "--seed", "2", "--persistent-dir", dir.path(), "--autoplay",
                       "--autoplay-goal", "career", "--dump-state", dir.file("a.json")});
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000
                                                                         : 0);
  auto text = sp::files::readText(dir.file("a.json"));
  ASSERT_TRUE(text.has_value());
  const auto d = nlohmann::json::parse(*text, nullptr, false);
  const auto& a = d["autoplay"];
  EXPECT_EQ(a["goal"], "career");
  EXPECT_EQ(a["result"], "won");
  ASSERT_EQ(a["career"].size(), 10u) << a;
  for (int i = 0; i < 10; ++i) {
    const auto& l = a["career"][i];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(l["level"], i + 1);
    EXPECT_GT(l["gameSeconds"].get<double>(), 0.0);
    EXPECT_GT(l["healthLeft"].get<double>(), 0.0);
    // A level won by its mission alone may be won without a kill (a rescue flies over them).
    if (!l["missionDone"].get<bool>()) EXPECT_GE(l["kills"].get<int>(), 1);
  }
  // The levels only their missions win were won by them; the rescues (levels 5 and 7) by air,
  // RESCUE pressed on the car's controls.
  for (int level : {2, 5, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(a["career"][level - 1]["missionDone"], true);
  }
  for (int level : {5, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(a["career"][level - 1]["mission"], level == 5 ? "Reach4" : "Reach5");
    EXPECT_EQ(a["career"][level - 1]["flew"], true);
    EXPECT_EQ(a["career"][level - 1]["pressedRescue"], true);
  }
  EXPECT_NE(run.output.find("click GameplayCanvas/GamePlayPanel/Controls/CarControls/RescueButton"),
            std::string::npos);
  // The list opened each next level as it was won (a mission's win as a score's): the saved
  // progress holds them all, and the first next level was picked from the list.
  auto prefsText = sp::files::readText(dir.file("prefs.json"));
  ASSERT_TRUE(prefsText.has_value());
  const auto prefs = nlohmann::json::parse(*prefsText, nullptr, false);
  for (int i = 1; i < 10; ++i)
    EXPECT_EQ(prefs["Locked" + std::to_string(i)], nlohmann::json({{"int", 1}}))
        << "level " << i + 1;
  EXPECT_NE(run.output.find("LevelsContainer/LevelButton2"), std::string::npos);
  EXPECT_EQ(run.output.find("strike"), std::string::npos);
}

TEST(CareerRun, AnUnknownGoalIsRefused) {
  sptest::TempDir dir;
  auto run = sptest::runGame(
      {"--headless", "--persistent-dir", dir.path(), "--autoplay", "--autoplay-goal", "careers"});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("career"), std::string::npos);
}

}  // namespace
