// x2 COINS on the real executable with the stand-in advertising service: the level is won with
// coins picked up, the button asks for a rewarded video, its completion pays the level's coins
// a second time, on the complete screen and into the saved coins a later run reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

nlohmann::json dumpAt(const std::string& file) {
  auto text = sp::files::readText(file);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

TEST(DoubleCoinsRun, TheRewardedVideoPaysTheLevelsCoinsAgainOnScreenAndInTheSave) {
  sptest::TempDir dir;
  // Seed 2: the car's way to the pickups touches two coins before the level is won.
  auto r = sptest::runGame({"--headless", "--seed", "2", "--persistent-dir", dir.file("saves"),
                            "--script", SP_SOURCE_DIR "/scenarios/demos/double-coins.json",
                            "--seconds", "400", "--dump-state", dir.file("dump.json")});
  ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  auto d = dumpAt(dir.file("dump.json"));
  const int picked = d["city"]["payouts"]["coins"].get<int>();
  ASSERT_GT(picked, 0);
  EXPECT_EQ(d["ads"]["requestsByKind"]["rewarded video"], 1);
  EXPECT_EQ(d["ads"]["completions"].size(), 1u);
  EXPECT_EQ(d["level"]["hud"]["completecoinstext"], "+" + std::to_string(picked * 2));
  EXPECT_EQ(d["coinsAndGems"]["coins"], picked * 2);
  EXPECT_NE(r.output.find("Advertising stand-in: rewarded video watched to the end"),
            std::string::npos);
  // The next run reads the doubled coins from the saved file.
  auto again =
      sptest::runGame({"--headless", "--persistent-dir", dir.file("saves"), "--until-scene",
                       "MainMenu", "--dump-state", dir.file("menu.json")});
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(dumpAt(dir.file("menu.json"))["coinsAndGems"]["coins"], picked * 2);
}

}  // namespace
