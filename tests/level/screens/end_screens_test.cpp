// The level-end screens as a player meets them: nothing of the playing screen stays over them,
// the fail screen offers a revive video only where its completion revives, the complete screen
// carries the score, Continue and x2 COINS (a real rewarded video of the stand-in service).
#include <gtest/gtest.h>

#include "city/pickups/pickup.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "level/level_fixture.h"
#include "level/screens/level_complete_ui.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "platform/services/service_hub.h"
#include "platform/ui/ui_system.h"

namespace leveltest {
namespace {

using EndScreens = LevelTest;

constexpr const char* kComplete = "GameplayCanvas/LevelCompletePanel/";

sp::SceneObject* at(sp::Engine& e, const std::string& path) {
  return sp::UiSystem::of(e).findByPath(path);
}
bool shown(sp::Engine& e, const std::string& path) {
  sp::SceneObject* o = at(e, path);
  return o && o->activeInHierarchy();
}

TEST_F(EndScreens, NothingOfThePlayingScreenStaysOverTheFailAndCompleteScreens) {
  for (bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "fail" : "complete");
    TearDown();
    SetUp();
    loadLevel();
    ASSERT_TRUE(shown(*engine, "GameplayCanvas/ObjectivePanel")) << "the objective is up";
    ASSERT_TRUE(shown(*engine, "GameplayCanvas/Minimap"));
    if (fail)
      lgm->Fail(LevelFailReason::healthDown);
    else
      UIManager::instance()->UIHandler(UIState::levelComplete);
    runFrames(2);
    EXPECT_EQ(screen(), fail ? "levelFail" : "levelComplete");
    EXPECT_FALSE(shown(*engine, "GameplayCanvas/ObjectivePanel"));
    EXPECT_FALSE(shown(*engine, "GameplayCanvas/Minimap"));
    EXPECT_FALSE(shown(*engine, "GameplayCanvas/GamePlayPanel"));
    if (!fail) continue;
    lgm->OnResume();
    runFrames(2);
    EXPECT_TRUE(shown(*engine, "GameplayCanvas/Minimap")) << "back with the playing screen";
    EXPECT_FALSE(shown(*engine, "GameplayCanvas/ObjectivePanel")) << "a closed pop-up stays closed";
  }
}

TEST_F(EndScreens, TheReviveVideoIsOfferedOnlyWhereItsCompletionRevives) {
  struct Case {
    std::function<void(LocalGameManager&)> fail;
    bool offered;
  } cases[] = {{[](LocalGameManager& l) { l.Fail(LevelFailReason::healthDown); }, true},
               {[](LocalGameManager& l) { l.Fail(LevelFailReason::timeUp); }, false},
               {[](LocalGameManager& l) { l.OnLevelFail(); }, false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    loadLevel();
    clickOk();
    c.fail(*lgm);
    runFrames(2);
    EXPECT_EQ(screen(), "levelFail");
    EXPECT_EQ(shown(*engine, "GameplayCanvas/LevelFailPanel/ReviveButton"), c.offered);
  }
}

TEST_F(EndScreens, KillsCountEveryEnemyDeathAndTheKillTextFades) {
  loadLevel();
  clickOk();
  lgm->levelDetails->scoreToCollect = 100000;  // no win in between
  for (int i = 0; i < 3; ++i) CutMeshOnDeath::EnemyDeadEvent().raise(300, EnemyType::ROBOT);
  EXPECT_EQ(lgm->totalEnemiesKilled, 3);
  EXPECT_TRUE(shown(*engine, "GameplayCanvas/GamePlayPanel/EnemyKilledText"));
  EXPECT_EQ(lgm->newUI.scoreObjectiveText->text(), lgm->newUI.inGameScoreText->text())
      << "the pop-up's score line is the current one";
  runSeconds(LocalGameManager::kKillTextSeconds + 0.1);
  EXPECT_FALSE(shown(*engine, "GameplayCanvas/GamePlayPanel/EnemyKilledText"));
  UIManager::instance()->UIHandler(UIState::levelComplete);
  runFrames(60 * 3);
  auto* lc = UIManager::instance()->levelComplete->getComponent<LevelCompleteUI>();
  EXPECT_EQ(lc->kills->text(), "150");
  EXPECT_EQ(lc->score->text(), "900") << "the collected score";
}

TEST_F(EndScreens, ContinueGoesBackToThePlayingScreen) {
  loadLevel();
  clickOk();
  UIManager::instance()->UIHandler(UIState::levelCompleteVideoPanel);
  engine->time().setTimeScale(LocalGameManager::kNearZeroTimeScale);
  runFrames(2);
  ASSERT_TRUE(sp::UiSystem::of(*engine).clickPath(std::string(kComplete) + "ContinueButton"));
  runFrames(2);
  EXPECT_EQ(screen(), "gamePlay");
  EXPECT_EQ(engine->time().timeScale(), 1.f);
}

// x2 COINS: a rewarded video is asked for; when the stand-in reports it watched, the level's
// coins are paid a second time, on the screen and into the coins-and-gems record.
TEST_F(EndScreens, DoubleCoinsPaysTheLevelsCoinsAgainAfterTheRewardedVideo) {
  engine->settings().set("ads.backend", "stand-in");
  loadLevel();
  clickOk();
  // A revive code left from earlier must not revive on the complete screen.
  engine->prefs().setInt("RewardNo", 7);
  for (int i = 0; i < 2; ++i) Pickup::PickupTriggeredEvent().raise(PickupType::COIN, nullptr);
  const int levelCoins = CoinsAndGemsUI::tempCoins();
  ASSERT_GT(levelCoins, 0);
  const int before = root->globalData->coins;
  lgm->TestLevelComplete();
  runSeconds(6.0);
  ASSERT_EQ(screen(), "levelComplete");
  auto& ads = sp::ServiceHub::of(*engine).advertising();
  const std::size_t asked = ads.dump()["requests"].size();
  ASSERT_TRUE(sp::UiSystem::of(*engine).clickPath(std::string(kComplete) + "DoubleRewardButton"));
  runFrames(2);
  EXPECT_EQ(ads.dump()["requests"].size(), asked + 1) << ads.dump().dump();
  EXPECT_EQ(root->globalData->coins, before) << "nothing paid before the video is watched";
  runFrames(90);
  EXPECT_EQ(root->globalData->coins, before + levelCoins);
  EXPECT_EQ(ads.dump()["completions"].size(), 1u);
  EXPECT_EQ(
      at(*engine, std::string(kComplete) + "CompleteCoinsText")->getComponent<sp::Text>()->text(),
      "+" + std::to_string(levelCoins * 2));
  EXPECT_FALSE(shown(*engine, std::string(kComplete) + "DoubleRewardButton"));
  EXPECT_EQ(screen(), "levelComplete") << "no revive came with it";
}

}  // namespace
}  // namespace leveltest
