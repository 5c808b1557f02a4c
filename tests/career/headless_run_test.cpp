// The running game: the root's dump sections and the files written at quit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "run_game.h"
#include "test_support.h"

TEST(RootHeadless, FirstFramesDumpTheRootAndQuitWritesItsFiles) {
  sptest::TempDir dir;
  std::string dump = dir.file("state.json");
  auto r = sptest::runGame(
      {"--headless", "--persistent-dir", dir.path(), "--frames", "5", "--dump-state", dump});
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = nlohmann::json::parse(*sp::files::readText(dump));
  EXPECT_EQ(j["gameState"], "not loaded");
  EXPECT_EQ(j["catalog"]["cars"], "not loaded");
  EXPECT_EQ(j["root"]["selectedLevelNumer"], 0);
  EXPECT_EQ(j["root"]["scoreToCollect"], 300);
  EXPECT_EQ(j["coinsAndGems"]["coins"], 0);
  ASSERT_EQ(j["levelDetails"].size(), 10u);
  EXPECT_EQ(j["levelDetails"][0]["locked"], false);
  EXPECT_EQ(j["levelDetails"][1]["locked"], true);

  auto coins = sp::files::readBytes(dir.file("GlobalDataFile.file"));
  ASSERT_TRUE(coins);
  ASSERT_EQ(coins->size(), 108u);
  std::size_t offset = 0;
  EXPECT_EQ(sp::nrbf::readInt32Stream(*coins, offset), 0);
  EXPECT_EQ(sp::nrbf::readInt32Stream(*coins, offset), 0);
  auto prefs = nlohmann::json::parse(*sp::files::readText(dir.file("prefs.json")));
  EXPECT_TRUE(prefs.contains("GameState"));
  EXPECT_TRUE(prefs.contains("Locked1"));
  EXPECT_TRUE(prefs.contains("Complete0"));

  // A second run reads the stored progress and coins back.
  std::vector<std::uint8_t> file;
  sp::nrbf::appendInt32Stream(file, 750);
  sp::nrbf::appendInt32Stream(file, 12);
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("GlobalDataFile.file"), file));
  r = sptest::runGame(
      {"--headless", "--persistent-dir", dir.path(), "--frames", "5", "--dump-state", dump});
  ASSERT_EQ(r.status, 0) << r.output;
  j = nlohmann::json::parse(*sp::files::readText(dump));
  EXPECT_EQ(j["coinsAndGems"]["coins"], 750);
  EXPECT_EQ(j["coinsAndGems"]["gems"], 12);
}
