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
      sptest::runGame({"--headless", "--seed", "1", "--persistent-dir", dir.path(), "--autoplay",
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
    EXPECT_GE(l["kills"].get<int>(), 1);
  }
  // Each level was picked from the list (the highest open one), so each win opened the next.
  for (int level = 2; level <= 10; ++level)
    EXPECT_NE(run.output.find("LevelsContainer/LevelButton" + std::to_string(level)),
              std::string::npos)
        << "level " << level << " not picked from the list";
  EXPECT_EQ(run.output.find("strike"), std::string::npos);
}

// Giving up says where: the level and the phase.
TEST(CareerRun, AnUnknownGoalIsRefused) {
  sptest::TempDir dir;
  auto run = sptest::runGame(
      {"--headless", "--persistent-dir", dir.path(), "--autoplay", "--autoplay-goal", "careers"});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("career"), std::string::npos);
}

}  // namespace
