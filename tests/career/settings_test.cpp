// The highest-level keeper, the pickup counters, the reset, the score record, the fixed names.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "career/constants.h"
#include "career/data_deletion_script.h"
#include "career/prefs_mgr.h"
#include "career/score_struct.h"
#include "career/yelk_global_game_manager.h"
#include "platform/io/files.h"
#include "test_support.h"

class Settings : public sptest::EngineTest {};

TEST_F(Settings, HighestLevelIsHeldToZeroToTen) {
  loadTestScene();
  auto* y = YelkGlobalGameManager::Instance();
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->currentLevel, 1);
  EXPECT_EQ(y->getHighestUnlockedLevel(), 1);
  struct Case {
    int set;
    int stored;
  };
  for (const Case& c : {Case{20, 10}, Case{-5, 0}, Case{3, 4}, Case{9, 10}}) {
    y->forceSetHighestLevel(c.set);
    EXPECT_EQ(y->getHighestUnlockedLevel(), c.stored) << c.set;
    EXPECT_FALSE(engine->prefs().dirty());  // flushed
  }
  engine->prefs().deleteKey("HighestLevel");
  y->currentLevel = 4;
  y->setLevelCompleted();
  EXPECT_EQ(y->getHighestUnlockedLevel(), 5);
  y->currentLevel = 2;  // lower: unchanged
  y->setLevelCompleted();
  EXPECT_EQ(y->getHighestUnlockedLevel(), 5);
  y->currentLevel = 30;
  y->setLevelCompleted();
  EXPECT_EQ(y->getHighestUnlockedLevel(), 10);
}

TEST_F(Settings, PickupCountersReadZeroWhenAbsentAndFlushOnSet) {
  EXPECT_EQ(PrefsMgr::COINS(), 0);
  EXPECT_EQ(PrefsMgr::GEMS(), 0);
  PrefsMgr::COINS(300);
  EXPECT_FALSE(engine->prefs().dirty());
  PrefsMgr::GEMS(15);
  EXPECT_EQ(engine->prefs().getInt("Coins"), 300);
  EXPECT_EQ(engine->prefs().getInt("Diamonds"), 15);
  EXPECT_EQ(PrefsMgr::COINS(), 300);
  EXPECT_EQ(PrefsMgr::GEMS(), 15);
}

TEST_F(Settings, DataDeletionClearsPrefsAndTheCoinsFileButNotTheGameState) {
  auto asset = std::make_shared<GlobalGameDataAsset>();
  asset->coins = 500;
  asset->gems = 20;
  ASSERT_TRUE(asset->SaveData());
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("GameStateData.plist"), std::string("state")));
  engine->prefs().setInt("HighestLevel", 6);
  engine->prefs().setInt("Locked1", 1);
  DataDeletionScript* script = nullptr;
  loadTestScene([&](sp::Scene& s) {
    script = &s.createObject("Reset").addComponent<DataDeletionScript>();
    script->globalData = asset;
  });
  script->ClearData();
  EXPECT_EQ(YelkGlobalGameManager::Instance()->getHighestUnlockedLevel(), 1);
  EXPECT_FALSE(engine->prefs().hasKey("Locked1"));
  EXPECT_FALSE(sp::files::exists(GlobalGameDataAsset::filePath()));
  EXPECT_EQ(asset->coins, 0);
  EXPECT_EQ(asset->gems, 0);
  EXPECT_EQ(sp::files::readText(dir->file("GameStateData.plist")), "state");
}

TEST(ScoreStructTotal, KilometresCountATenthTruncatedTowardZero) {
  EXPECT_EQ((ScoreStruct{10, 20, 30, 40, 95}.getTotalScore()), 109);
  EXPECT_EQ((ScoreStruct{0, 0, 0, 0, -95}.getTotalScore()), -9);
  EXPECT_EQ((ScoreStruct{}.getTotalScore()), 0);
  EXPECT_EQ((ScoreStruct{2147483647, 1, 0, 0, 0}.getTotalScore()), 2147483647);
}

TEST_F(Settings, FixedNames) {
  EXPECT_EQ(GlobalStringsContainer::COINSPREF, "Coins");
  EXPECT_EQ(GlobalStringsContainer::GEMSPREF, "Diamonds");
  EXPECT_EQ(GlobalStringsContainer::UnlockedLevelCount, "LevelsUnlocked");
  EXPECT_EQ(GlobalStringsContainer::MAINMENU, "MainMenu");
  EXPECT_EQ(GlobalStringsContainer::GAMEPLAY, "Gameplay");
  EXPECT_EQ(GlobalStringsContainer::PlayerTag, "Player");
  EXPECT_EQ(GlobalStringsContainer::DRAGONFIRE, sp::nameHash("FIRE"));
  EXPECT_EQ(GlobalStringsContainer::DRAGONIDLE, sp::nameHash("IDLE"));
  EXPECT_EQ(GlobalStringsContainer::RoboToCarAnim, sp::nameHash("RobotToCar"));
  EXPECT_EQ(GlobalStringsContainer::CarToRoboAnim, sp::nameHash("CarToRobot"));
  EXPECT_NE(GlobalStringsContainer::RoboToCarAnim, GlobalStringsContainer::CarToRoboAnim);
  EXPECT_EQ(std::string(Constants::highestLevel), "HighestLevel");
  EXPECT_EQ(YelkConstantManager::walk, "walk");
  EXPECT_EQ(YelkConstantManager::rewardedVideoPanel, "RewardedVideo");
  // The store pages are settings, with the shipped values as defaults.
  EXPECT_EQ(GlobalStringsContainer::RATEUS(), GlobalStringsContainer::kDefaultRateUs);
  engine->settings().set("store.moreAppsAddress", "market://dev?id=other");
  EXPECT_EQ(GlobalStringsContainer::MOREAPPS(), "market://dev?id=other");
}
