// The level's set-up per mode, the mission start, winning by score and the complete screen.
#include "level/level_fixture.h"
#include "missions/mega_mission_manager.h"
#include "services/x_promotion.h"

namespace leveltest {
namespace {

using Set_up = LevelTest;

TEST_F(Set_up, EachModeShowsItsScoreUiTargetAndObjective) {
  struct Case {
    int mode;
    bool scoreUi;
    const char* objective;
  };
  // The career text names the level's own target in place of "{score}".
  const Case cases[] = {
      {0, true, "CAREER GOAL 400 400"}, {1, false, "SURVIVAL GOAL"}, {2, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The modes are loaded one after another in the same engine, so this also covers reloading the
    // scene over a finished one. The root and the scene list are reused; only the files are
    // rewritten.
    loadLevel(
        c.mode, 0,
        R"("careerObjective": "CAREER GOAL {score} {score}", "survivalObjective": "SURVIVAL GOAL")");
    EXPECT_EQ(lgm->newUI.scoreUI->activeSelf(), c.scoreUi);
    // The score texts are filled in every mode, even where the score UI itself is hidden.
    EXPECT_EQ(lgm->newUI.inGameScoreText->text(), "0 / 400");
    EXPECT_EQ(lgm->newUI.scoreObjectiveText->text(), "0 / 400");
    runSeconds(1.0);
    auto* objective = ObjectiveManager::instance();
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->txt->text(), c.objective);
    // The objective pop-up is up by now and must not hold the game time.
    EXPECT_EQ(engine->time().timeScale(), 1.f);
  }
}

TEST_F(Set_up, TheMissionStartsFourSecondsInAndTheRobotIsTheCurrentForm) {
  loadLevel();
  int starts = 0;
  lgm->OnStart.add([&] { ++starts; });
  // 3.9 s and then 0.2 s more put the two checks on either side of the four-second mark.
  runSeconds(3.9);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(lgm->isCallPending(LocalGameManager::kStartMission));
  runSeconds(0.2);
  EXPECT_EQ(starts, 1);
  auto* pm = PlayerManager::instance();
  ASSERT_NE(pm, nullptr);
  ASSERT_TRUE(pm->currentPlayer);
  EXPECT_EQ(pm->currentPlayer->object().name(), "PoliceRobot");
  EXPECT_TRUE(pm->currentPlayer->object().activeInHierarchy());
  EXPECT_EQ(pm->playerState, PlayerManager::Player::robot);
  ASSERT_TRUE(pm->car);
  EXPECT_FALSE(pm->car->activeSelf());
  // The hidden car waits about 2 m above the robot's position, give or take half a metre.
  EXPECT_NEAR(pm->car->transform().position().y - pm->currentPlayer->position().y, 2.f, 0.5f);
  EXPECT_EQ(lgm->activePlayerTransform.get(), pm->currentPlayer.get());
}

using Winning = LevelTest;

TEST_F(Winning, ByScoreInCareerOnlyAndOnce) {
  struct Case {
    const char* name;
    int mode;
    int level;
    std::string tuning;
    int target;  // scoreToCollect set before the deaths (-1: keep)
    int deaths;
    bool won;
  };
  // A robot is worth 300 and the first career level asks for 400: one death gives 300 and falls
  // short, two give 600 and win. With a target of 0 any death is enough, which shows that survival
  // is held back by its mode and not by its score.
  const Case cases[] = {
      {"target 0: the first death wins", 0, 0, "", 0, 1, true},
      {"career level 1 needs two robots", 0, 0, "", -1, 1, false},
      {"career level 1 after two robots", 0, 0, "", -1, 2, true},
      {"survival never wins by score", 1, 0, "", 0, 3, false},
      {"testing lets survival win", 1, 0, R"("enableTesting": true)", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root = nullptr;
    TearDown();
    SetUp();
    loadLevel(c.mode, c.level, c.tuning);
    // Set after the load, since levelDetails is reached through the loaded level's manager.
    if (c.target >= 0) lgm->levelDetails->scoreToCollect = c.target;
    int gameOvers = 0;
    LocalGameManager::GameOverEvent().add([&] { ++gameOvers; });
    for (int i = 0; i < c.deaths; ++i) killOne();
    EXPECT_EQ(lgm->isGameOver, c.won);
    EXPECT_EQ(gameOvers, c.won ? 1 : 0);
    // The score grows with each death whether or not the mode can be won by it.
    EXPECT_EQ(lgm->collectedScore, 300 * c.deaths);
  }
}

TEST_F(Winning, AStartedMissionHoldsTheWinWhenTheLevelIsWonByItsMission) {
  struct Case {
    const char* name;
    const char* tuning;
    bool startMission;
    bool wonByScore;
  };
  const Case cases[] = {
      {"won by score: the running mission does not hold it", R"("mission": "Enemies2")", true,
       true},
      {"won by mission: the running mission holds it",
       R"("mission": "Enemies2", "winBy": "mission")", true, false},
      {"won by mission: no mission yet, the score wins",
       R"("mission": "Enemies2", "winBy": "mission", "missionStart": "marker")", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root = nullptr;
    TearDown();
    SetUp();
    loadLevel(0, 1, c.tuning);
    lgm->levelDetails->scoreToCollect = 0;
    auto* mega = MegaMissionManager::megaMission();
    ASSERT_NE(mega, nullptr);
    if (c.startMission) lgm->StartLevelMission();
    ASSERT_EQ(mega->hasMission, c.startMission);
    killOne();
    EXPECT_EQ(lgm->isGameOver, c.wonByScore);
    EXPECT_EQ(root->levelDetails->levels[2].locked, !c.wonByScore);
    if (c.wonByScore) continue;
    // The mission's end wins the level and opens the next one.
    mega->EndMission();
    EXPECT_TRUE(lgm->isGameOver);
    EXPECT_FALSE(root->levelDetails->levels[2].locked);
  }
}

// The second death brings 600 of 400 and wins, which unlocks level index 1. The third still adds
// its 300 but must neither raise the event again nor unlock index 2.
TEST_F(Winning, ALaterDeathAddsScoreButNoSecondWin) {
  loadLevel();
  int gameOvers = 0;
  LocalGameManager::GameOverEvent().add([&] { ++gameOvers; });
  killOne();
  killOne();
  ASSERT_TRUE(lgm->isGameOver);
  EXPECT_FALSE(root->levelDetails->levels[1].locked);
  EXPECT_TRUE(root->levelDetails->levels[2].locked);
  killOne();
  EXPECT_EQ(lgm->collectedScore, 900);
  EXPECT_EQ(lgm->newUI.inGameScoreText->text(), "900 / 400");
  EXPECT_EQ(lgm->newUI.enemyKilledText->text(), "+ 300");
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(root->levelDetails->levels[2].locked);
}

TEST_F(Winning, TheCompleteScreenComesOneAndThreeSecondsAfterTheWinningDeath) {
  loadLevel();
  lgm->levelDetails->scoreToCollect = 0;
  killOne();
  const double won = now();
  auto* pm = PlayerManager::instance();
  while (screen() != "levelComplete" && now() - won < 10.0) runFrames(1);
  // One second and then three make 4.0 s, with a frame and a half of slack because the loop can
  // only notice the screen on a whole frame.
  EXPECT_NEAR(now() - won, 4.0, 1.5 / 60.0);
  EXPECT_FALSE(pm->robot->activeSelf());
  EXPECT_FALSE(lgm->newUI.defaultGameplayUI->activeSelf());
  EXPECT_FALSE(lgm->newUI.robotAIContainer->activeSelf());
}

TEST_F(Winning, AReadyPromotionPanelComesFirstForSevenSeconds) {
  makeRoot();
  auto& promoObj = engine->createObject("XPromotion");
  auto& promo = promoObj.addComponent<XPromotion>();
  promo.PromoPanel = &promoObj.createChild("PromoPanel");
  promo.PromoPanel->setActive(false);
  // Marked ready by hand, with an inactive panel, so the win finds a promotion to show. The object
  // is made before the level loads and has to outlive the scene change.
  promo.isInitiliezed = true;
  loadLevel();
  lgm->levelDetails->scoreToCollect = 0;
  killOne();
  const double won = now();
  // Just past the four seconds at which the complete screen would come without a promotion.
  runSeconds(4.1);
  EXPECT_TRUE(promo.PromoPanel->activeSelf());
  EXPECT_EQ(screen(), "");  // the HUD is cleared away while the level celebrates
  while (screen() != "levelComplete" && now() - won < 15.0) runFrames(1);
  // The usual 4 s plus 7 s of promotion make 11, with one more frame of slack for the extra wait.
  EXPECT_NEAR(now() - won, 11.0, 2.5 / 60.0);
  // Shown once a run: the next win goes straight to the screen.
  EXPECT_TRUE(XPromotion::isShownInSession());
}

TEST_F(Winning, AWonLevelIgnoresHitsAndFails) {
  loadLevel();
  lgm->levelDetails->scoreToCollect = 0;
  killOne();
  runSeconds(5.0);
  ASSERT_EQ(screen(), "levelComplete");
  const float health = lgm->currentHealth;
  // Two hits, because on a live level it is the hit on an empty pool that fails it. Neither may
  // change the health or replace the complete screen.
  lgm->ReduceHealth(5000.f);
  lgm->ReduceHealth(5000.f);
  lgm->Fail(LevelFailReason::healthDown);
  lgm->OnLevelFail();
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_EQ(lgm->currentHealth, health);
  // The log line proves that the calls were turned away for the win and not lost on the way.
  EXPECT_TRUE(log->contains(sp::LogLevel::Debug, "level already won"));
}

TEST_F(Winning, TheScoreRecordIsReadOnce) {
  loadLevel();
  lgm->totalEnemiesKilled = 3;
  lgm->totalDrift = 2.9f;
  lgm->totalFlyTime = 1.5f;
  lgm->totalCarsDestroyed = 2;
  lgm->totalKmDriven = 57;
  ScoreStruct s = lgm->GetScoreStruct();
  // Kills and destroyed cars count 50 each: 3 give 150 and 2 give 100. The distance is cut down to
  // whole tens, so 57 reads 5 and not 6.
  EXPECT_EQ(s.killsScore, 150);
  EXPECT_EQ(s.driftScore, 60);
  EXPECT_EQ(s.flyScore, 100);
  EXPECT_EQ(s.carsDestroyed, 100);
  EXPECT_EQ(s.totalKmDriven, 5);
  // Reading the record clears the totals behind it, so a caller has to keep the first result; a
  // second read gives zeros.
  ScoreStruct again = lgm->GetScoreStruct();
  EXPECT_EQ(again.getTotalScore(), 0);
  EXPECT_EQ(again.totalKmDriven, 0);
}

}  // namespace
}  // namespace leveltest
