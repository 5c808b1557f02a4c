// The health pool, failing, pause, the level-end follow-ups and the revive.
#include "level/level_fixture.h"
#include "platform/packages/character.h"
#include "services/custom_ads_manager.h"

namespace leveltest {
namespace {

using Health = LevelTest;

TEST_F(Health, NothingHurtsThePlayerBeforeTheObjectivesOk) {
  loadLevel();
  auto* robot = PlayerManager::instance()->robot->getComponent<sp::ThirdPersonCharacter>();
  ASSERT_NE(robot, nullptr);
  for (int i = 0; i < 3; ++i) {
    lgm->ReduceHealth(1000.f);
    engine->sendNamed(robot->object(), "TakeDamage", 30);
  }
  runSeconds(1.0);
  EXPECT_EQ(lgm->currentHealth, 1000.f);
  EXPECT_EQ(screen(), "gamePlay");
  clickOk();
  lgm->ReduceHealth(30.f);
  EXPECT_EQ(lgm->currentHealth, 970.f) << "read: the fight is on";
}

TEST_F(Health, AFullBarTakesOneThousandAndTheNextHitFails) {
  loadLevel();
  clickOk();
  std::vector<float> reported;
  LocalGameManager::HealthReducedEvent().add([&](float h) { reported.push_back(h); });
  lgm->ReduceHealth(1000.f);
  EXPECT_EQ(lgm->currentHealth, 0.f);
  EXPECT_EQ(lgm->newUI.healthImage->fillAmount(), 0.f);
  EXPECT_EQ(screen(), "gamePlay");
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  lgm->ReduceHealth(1.f);
  EXPECT_EQ(screen(), "levelFail");
  EXPECT_EQ(lgm->levelFail, LevelFailReason::healthDown);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.00001f);
  EXPECT_EQ(reported, std::vector<float>{0.f});
}

TEST_F(Health, FailReasonsAndTheirTimeScales) {
  struct Case {
    const char* name;
    std::function<void(LocalGameManager&)> fail;
    LevelFailReason reason;
    float scale;
  };
  // Fail stores the reason it is given. OnLevelFail takes none and leaves the field alone, so the
  // last case reads timeUp on a fresh level although nothing set it, and its time scale is ten
  // times smaller than the others.
  const Case cases[] = {
      {"time up", [](LocalGameManager& m) { m.Fail(LevelFailReason::timeUp); },
       LevelFailReason::timeUp, 0.00001f},
      {"car reach", [](LocalGameManager& m) { m.Fail(LevelFailReason::carReach); },
       LevelFailReason::carReach, 0.00001f},
      {"scene binding keeps the reason", [](LocalGameManager& m) { m.OnLevelFail(); },
       LevelFailReason::timeUp, 0.000001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh engine, since a failed level leaves its time scale and screen
    // behind. SetUp also clears root and registered, which makes loadLevel build the root and the
    // scene list again. The framework's own TearDown closes the last case.
    TearDown();
    SetUp();
    loadLevel();
    // Starting from 1 means the fail itself has to write the 0 that is read after the loop. The
    // default of -1 there tells a stored 0 from a missing key.
    engine->prefs().setInt("Showreview", 1);
    c.fail(*lgm);
    EXPECT_EQ(screen(), "levelFail");
    EXPECT_EQ(lgm->levelFail, c.reason);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), c.scale);
  }
  EXPECT_EQ(engine->prefs().getInt("Showreview", -1), 0);
}

TEST_F(Health, ACreatureHitReachesThePoolOnce) {
  loadLevel();
  clickOk();
  auto* robot = PlayerManager::instance()->robot->getComponent<sp::ThirdPersonCharacter>();
  ASSERT_NE(robot, nullptr);
  engine->sendNamed(robot->object(), "TakeDamage", 30);
  EXPECT_EQ(lgm->currentHealth, 970.f);
}

using Pause = LevelTest;

// The mission start is due four seconds in. Two seconds pass before the pause and 2.1 after it, so
// it fires only if the first two were kept and the paused frames were not counted.
TEST_F(Pause, PauseFreezesDelayedCallsUntilResume) {
  loadLevel();
  int starts = 0;
  lgm->OnStart.add([&] { ++starts; });
  runSeconds(2.0);
  lgm->OnPause();
  EXPECT_EQ(screen(), "pause");
  // Frames are counted because game time is held: 600 of them are ten seconds of real time, far
  // more than the two the call still needs.
  runFrames(600);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(lgm->isCallPending(LocalGameManager::kStartMission));
  lgm->OnResume();
  EXPECT_EQ(screen(), "gamePlay");
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  runSeconds(2.1);
  EXPECT_EQ(starts, 1);
}

TEST_F(Pause, LeavingAPausedLevelResumesItsSounds) {
  loadLevel();
  sounds->effects->setClip(sp::clips::click("loop", 500.f));
  // Looping keeps the short click from running out by itself, so the source is still playing when
  // the pause comes.
  sounds->effects->setLoop(true);
  sounds->effects->play();
  lgm->OnPause();
  ASSERT_TRUE(sounds->effects->isPaused());
  lgm->OnBack();
  EXPECT_FALSE(sounds->effects->isPaused());
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_TRUE(root->showMainMenuAd);
  // The menu is not expected at once: OnBack asks for the scene and the next frames bring it in.
  runFrames(2);
  EXPECT_EQ(engine->activeScene()->name(), "MainMenu");
}

using AfterWin = LevelTest;

TEST_F(AfterWin, NextGoesOnOrAsksForARating) {
  struct Case {
    int level;
    int rated;
    bool rateUs;
  };
  // Odd level numbers and the first two go on; even ones from 2 ask until rated.
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true},
                        {3, 0, false}, {4, 0, true},  {4, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.level) + " rated " + std::to_string(c.rated));
    TearDown();
    SetUp();
    // Six levels, because the last cases play index 4 and expect to land on index 5. The root is
    // made here, before loadLevel would make one with five.
    makeRoot(6);
    // makeRoot locks every level but the first; with all of them open, the rating alone decides
    // whether Next goes on.
    for (auto& l : root->levelDetails->levels) l.locked = false;
    engine->prefs().setInt("Rate", c.rated);
    loadLevel(0, c.level);
    lgm->LevelCompleteNextPressed();
    runFrames(2);
    // While the rating panel is up the level number must not move. OnRateUS stores the rating,
    // opens the request and then goes on by itself, so both branches meet at the same check of
    // level + 1.
    if (c.rateUs) {
      EXPECT_EQ(screen(), "rateUsPanel");
      EXPECT_EQ(root->GetCurrentLevelNum(), c.level);
      lgm->OnRateUS();
      EXPECT_EQ(engine->prefs().getInt("Rate"), 1);
      ASSERT_FALSE(engine->app().openRequests().empty());
    }
    runFrames(2);
    EXPECT_EQ(root->GetCurrentLevelNum(), c.level + 1);
    EXPECT_NE(LocalGameManager::instance(), nullptr);
  }
}

// The flag flips with each win: 0 becomes 1 on the first and goes back to 0 on the second.
TEST_F(AfterWin, EverySecondReachPointWinAsksForAReview) {
  loadLevel();
  engine->prefs().setInt("Showreview", 0);
  lgm->OnLevelComple();
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_EQ(engine->prefs().getInt("Showreview"), 1);
  lgm->OnLevelComple();
  EXPECT_EQ(engine->prefs().getInt("Showreview"), 0);
}

TEST_F(AfterWin, MissionCompleteRelocatesToTheNearestPoint) {
  struct Case {
    const char* name;
    std::function<void(LocalGameManager&, sp::Engine&)> arrange;
    sp::Vec3 temp;
  };
  // From (2, 0, -3) the three points lie about 33.1, 34.1 and 38.1 m away, so (0, 0, -36) wins
  // narrowly. With that one destroyed, (36, 0, 0) is next.
  const Case cases[] = {
      {"nearest of three", [](LocalGameManager&, sp::Engine&) {}, {0.f, 0.f, -36.f}},
      {"a destroyed entry is dropped",
       [](LocalGameManager& m, sp::Engine& e) {
         // The object goes but its entry stays in the list, so the search has to step over a dead
         // reference. The frame lets the destruction take effect first.
         e.destroy(m.tempList[0]->object());
         e.frame();
       },
       {36.f, 0.f, 0.f}},
      {"none left: unchanged",
       [](LocalGameManager& m, sp::Engine&) {
         m.tempList.clear();
         m.temp = {1.f, 2.f, 3.f};
       },
       {1.f, 2.f, 3.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    loadLevel();
    // The robot stands at the spawn (0, 0, 0) between (0, 0, -36) and (36, 0, 0).
    PlayerManager::instance()->currentPlayer->setPosition({2.f, 0.f, -3.f});
    // Arranged after the move and before OnComplete, which does the search; a later change to the
    // list or to temp would not be seen.
    c.arrange(*lgm, *engine);
    engine->prefs().setInt("CurrentSelectedLevel", 1);
    engine->prefs().setInt("Bonus", 0);
    lgm->OnComplete();
    EXPECT_NEAR(lgm->temp.x, c.temp.x, 1e-4);
    EXPECT_NEAR(lgm->temp.z, c.temp.z, 1e-4);
    EXPECT_EQ(engine->prefs().getInt("Bonus"), 1);
    EXPECT_TRUE(lgm->isCallPending(LocalGameManager::kCheckingForObjective));
  }
}

TEST_F(AfterWin, ClosingTheObjectiveAfterAMissionShowsTheVideoOffer) {
  loadLevel();
  engine->prefs().setInt("CurrentSelectedLevel", 1);
  lgm->OnComplete();
  auto* objective = ObjectiveManager::instance();
  objective->StartText("Next");
  // Six seconds with the objective still open: the offer has to wait for the panel, not for a
  // fixed delay.
  runSeconds(6.0);
  EXPECT_EQ(screen(), "gamePlay");
  objective->panel->setActive(false);
  // A little over two seconds of frames gives the repeated check its turn. Frames are used because
  // the offer all but stops game time.
  runFrames(130);
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.00001f);
  EXPECT_FALSE(lgm->isCallPending(LocalGameManager::kCheckingForObjective));
}

using Revive = LevelTest;

TEST_F(Revive, RewardCodesByForm) {
  struct Case {
    int code;
    bool revives;
    bool startsMission;
  };
  const Case cases[] = {{6, true, true}, {7, true, false}, {8, true, false}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    loadLevel();
    clickOk();
    runSeconds(0.5);
    int starts = 0;
    lgm->OnStart.add([&] { ++starts; });
    lgm->ReduceHealth(1000.f);
    lgm->ReduceHealth(1.f);
    ASSERT_EQ(screen(), "levelFail");
    engine->prefs().setInt("RewardNo", c.code);
    CustomAdsManager::rewardedVideoCompleted().raise();
    EXPECT_EQ(lgm->currentHealth, c.revives ? 1000.f : 0.f);
    EXPECT_EQ(engine->time().timeScale() == 1.f, c.revives);
    EXPECT_EQ(starts, c.startsMission ? 1 : 0);
    // The fail screen that offered the video takes the player back to the HUD.
    EXPECT_EQ(screen(), c.revives ? "gamePlay" : "levelFail");
  }
}

TEST_F(Revive, TheActiveFormGetsItsControlsBack) {
  for (bool car : {false, true}) {
    SCOPED_TRACE(car ? "car" : "robot");
    TearDown();
    SetUp();
    loadLevel();
    runSeconds(0.5);
    auto* pm = PlayerManager::instance();
    if (car) pm->TransformToCar();
    runFrames(1);
    lgm->ReduceHealth(1000.f);
    lgm->ReduceHealth(1.f);
    // The fail takes the controls away; the revive gives the active form's back.
    for (auto& o : pm->robotStuff) o->setActive(false);
    // Both groups are switched off by hand, so the one found active afterwards was switched on by
    // the revive and not left over.
    for (auto& o : pm->carstuff) o->setActive(false);
    // Code 8 revives without starting the mission, which keeps the start from touching the
    // controls.
    engine->prefs().setInt("RewardNo", 8);
    CustomAdsManager::rewardedVideoCompleted().raise();
    ASSERT_FALSE(pm->carstuff.empty());
    ASSERT_FALSE(pm->robotStuff.empty());
    EXPECT_EQ(pm->carstuff.front()->activeSelf(), car);
    EXPECT_EQ(pm->robotStuff.front()->activeSelf(), !car);
  }
}

// OnWacthVideo depends on the fail reason: after timeUp it leaves the code at 0, after healthDown
// it writes 8. EdgeOnWacthVideo writes 7. Both written codes are among those that revive.
TEST_F(Revive, TheVideoButtonsSetTheirCodes) {
  loadLevel();
  lgm->levelFail = LevelFailReason::timeUp;
  engine->prefs().setInt("RewardNo", 0);
  lgm->OnWacthVideo();
  EXPECT_EQ(engine->prefs().getInt("RewardNo"), 0);
  lgm->levelFail = LevelFailReason::healthDown;
  lgm->OnWacthVideo();
  EXPECT_EQ(engine->prefs().getInt("RewardNo"), 8);
  lgm->EdgeOnWacthVideo();
  EXPECT_EQ(engine->prefs().getInt("RewardNo"), 7);
}

}  // namespace
}  // namespace leveltest
