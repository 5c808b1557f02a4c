#include <gtest/gtest.h>

#include "career/level_details.h"
#include "test_support.h"

class LevelProgress : public sptest::EngineTest {
 protected:
  LevelDetails make(int n) {
    LevelDetails d;
    for (int i = 0; i < n; ++i) d.levels.push_back({i, i != 0, false});
    return d;
  }
};

TEST_F(LevelProgress, FreshInstallLocksAllButTheFirstAndKeepsItsAssetFlag) {
  auto d = make(4);
  for (auto& l : d.levels) l.locked = false;
  d.levels[0].locked = true;  // level 0 has no key: the asset's flag stays
  d.levels[2].complete = true;
  d.LoadData();
  EXPECT_TRUE(d.levels[0].locked);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(d.levels[i].locked) << i;
  for (const auto& l : d.levels) EXPECT_FALSE(l.complete);
}

TEST_F(LevelProgress, SaveThenLoadKeepsEveryFlag) {
  auto d = make(5);
  d.levels[1].locked = false;
  d.levels[3].locked = false;
  d.levels[0].complete = true;
  d.levels[3].complete = true;
  d.SaveData();
  EXPECT_FALSE(engine->prefs().dirty());  // flushed
  EXPECT_FALSE(engine->prefs().hasKey("Locked0"));
  makeEngine();  // a new run on the same folder
  auto back = make(5);
  back.LoadData();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(back.levels[i].locked, d.levels[i].locked) << i;
    EXPECT_EQ(back.levels[i].complete, d.levels[i].complete) << i;
  }
}

TEST_F(LevelProgress, UnlockNextCountAndLookups) {
  auto d = make(4);
  d.selectedLevelNumer = 0;
  d.UnlockNextLevel();
  EXPECT_FALSE(d.levels[1].locked);
  d.selectedLevelNumer = 3;
  auto before = d.levels;
  d.UnlockNextLevel();  // last level: nothing
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.levels[i].locked, before[i].locked);

  d.levels[3].locked = false;  // 0, 1, 3 unlocked, 2 locked
  EXPECT_EQ(d.GetTotalUnlockedLevels(), 2);
  d.UnlockAllLevels();
  EXPECT_EQ(d.GetTotalUnlockedLevels(), 4);
  EXPECT_EQ(d.GetLevelInfo(-1), nullptr);
  EXPECT_EQ(d.GetLevelInfo(4), nullptr);
  EXPECT_EQ(d.GetLevelInfo(2), &d.levels[2]);

  d.levels[2].complete = true;
  d.ClearData();
  EXPECT_FALSE(d.levels[0].locked);
  EXPECT_TRUE(d.levels[1].locked && d.levels[2].locked && d.levels[3].locked);
  EXPECT_FALSE(d.levels[2].complete);
  EXPECT_FALSE(engine->prefs().hasKey("Locked1"));  // memory only
}
