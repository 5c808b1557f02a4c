// The missions inside the real "Gameplay" scene: the marker's fight with its deal, the chase of
// the getaway car from its own marker, the rescue by air, the tutorial of the first career
// level and both countdowns.
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "forms/flight/flight_system.h"
#include "forms/player_state_manager.h"
#include "level/level_fixture.h"
#include "level/manager/time_script.h"
#include "level/manager/timerscript.h"
#include "level/tutorial/tutorial_manager.h"
#include "missions/drug_deal_manager.h"
#include "missions/mega_mission_manager.h"
#include "missions/reach_point.h"
#include "platform/anim/timeline_player.h"
#include "platform/io/files.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/packages/traffic.h"
#include "platform/services/service_hub.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace leveltest {
namespace {

// Adds shortcuts for walking the player through missions. They look up the managers at each call,
// which matters because the current player changes with its form: a transform kept from before a
// change may belong to the form that was put away.
class GameplayMissions : public LevelTest {
 protected:
  MegaMissionManager* mega() const { return MegaMissionManager::megaMission(); }
  sp::Transform& player() const { return *PlayerManager::instance()->currentPlayer; }
  void moveTo(const sp::Vec3& at) {
    // The move is a jump, so a few frames have to pass before markers and reach points notice the
    // player.
    player().setPosition(at);
    runFrames(3);
  }
  // Frames until the complete screen shows (the win stops game time, so count frames).
  void untilComplete(int frames) {
    // The frame limit ends the wait if the screen never comes; the caller's own check of the
    // screen then fails instead of the test hanging.
    for (int i = 0; i < frames && screen() != "levelComplete"; ++i) runFrames(1);
  }
};

TEST_F(GameplayMissions, TheMarkerStartsTheFightAndItsEndBringsTheCompleteScreen) {
  loadLevel(1);  // survival: no win by score
  runSeconds(0.5);
  // The level's opening objective is closed first, so that the pop-ups checked later are the
  // mission's own.
  clickOk();
  auto* marker = engine->findObject("MissionMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().position(), sp::Vec3(0.f, 0.f, 20.f));  // 20 m ahead of spawn
  ASSERT_FALSE(mega()->missions[0]->isActive);
  // Nothing starts the mission by call: standing on the marker has to hide it and activate the
  // group.
  moveTo(marker->transform().position());
  EXPECT_FALSE(marker->activeSelf());
  auto* group = mega()->missions[0].get();
  ASSERT_TRUE(group->isActive);
  EXPECT_EQ(mega()->currentSemiMissionName, "Enemies1");
  auto* mission = group->currentMission.get();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->liveTargets(), 3);
  for (auto& t : mission->temp)
    EXPECT_LT(glm::distance(t->transform().position(), marker->transform().position()), 60.f);
  ASSERT_NE(mission->drug.get(), nullptr);
  EXPECT_EQ(mission->drug->list.size(), 3u);
  // The mission's pop-up comes with a delay, so its texts are read only after two seconds.
  runSeconds(2.0);
  auto* objective = ObjectiveManager::instance();
  EXPECT_EQ(objective->txt->text(), mission->missionStatement);
  EXPECT_EQ(objective->missionStatement->text(), mission->startHeading);
  clickOk();

  // An entry may be empty or carry no CutMeshOnDeath, so both are checked before the damage is
  // dealt.
  for (auto& t : mission->temp)
    if (auto* d = t ? t->getComponent<CutMeshOnDeath>() : nullptr) d->TakeDamage(10000.f);
  runSeconds(2.0);  // destroyed 0.5 s after death; the next check completes
  EXPECT_FALSE(mission->isActive);
  EXPECT_FALSE(group->isActive);
  // The end of the fight also clears the deal away: the list is emptied and the van's copy is gone
  // from the scene.
  EXPECT_TRUE(mission->drug->list.empty());
  EXPECT_EQ(engine->findObject("DealVan(Clone)"), nullptr);
  runSeconds(3.0);
  EXPECT_EQ(objective->txt->text(), mission->missionEndStatement);
  EXPECT_FALSE(mission->missionEndStatement.empty());
  EXPECT_EQ(screen(), "gamePlay");  // waits for the pop-up
  clickOk();
  // The win waits for the end pop-up to close; 600 frames allow it ten seconds at most.
  untilComplete(600);
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_TRUE(lgm->isWon());
  EXPECT_NEAR(engine->time().timeScale(), 0.00001f, 1e-7f);
  EXPECT_EQ(engine->prefs().getInt(MegaMissionManager::kLevelsUnlockedPref), 2);
}

// On the shipped city: the getaway car starts on its avenue, far outside the small test town.
TEST_F(GameplayMissions, TheChaseMarkerSendsTheGetawayCarRacingAndWreckingItEndsTheLevel) {
  auto city = sp::files::readText(engine->paths().dataFile("city/city.json"));
  // Checked before the load, which takes the text by pointer and has nothing to point at if the
  // file could not be read.
  ASSERT_TRUE(city.has_value());
  // Switched on before the level runs, because the end of the test reads the event that the
  // finished chase records.
  sp::ServiceHub::get().analytics().setCollectionEnabled(true);
  loadLevel(1, 0, "", city->c_str());  // survival: no win by score
  runSeconds(0.5);
  clickOk();
  auto* chaseMarker = engine->findObject("ChaseMarker");
  auto* enemyMarker = engine->findObject("MissionMarker");
  ASSERT_NE(chaseMarker, nullptr);
  ASSERT_NE(enemyMarker, nullptr);
  // The extra argument lets the search find an inactive object, which the parked car still is.
  auto* getaway = engine->findObject("GetawayCar", true);
  ASSERT_NE(getaway, nullptr);
  EXPECT_FALSE(getaway->activeSelf());  // parked out of sight until the chase hands it out
  auto* group = mega()->missions[2].get();
  ASSERT_EQ(group->missionName, MissionName::Chase);

  // Both markers are present, but only the one stepped on starts its group. The other is hidden
  // with it, and its fight stays inactive.
  moveTo(chaseMarker->transform().position());
  EXPECT_FALSE(chaseMarker->activeSelf());
  EXPECT_FALSE(enemyMarker->activeSelf());  // one marker mission a visit
  ASSERT_TRUE(group->isActive);
  EXPECT_FALSE(mega()->missions[0]->isActive);
  EXPECT_EQ(mega()->currentSemiMissionName, "Chase1");
  auto* chase = group->currentMission.get();
  ASSERT_NE(chase, nullptr);
  ASSERT_EQ(chase->temp.size(), 1u);
  EXPECT_EQ(chase->temp[0].get(), getaway);  // the car itself, not a copy
  EXPECT_TRUE(getaway->activeSelf());
  // The check for the chase's end is still only scheduled here, so the car gets going before
  // anything asks whether it has been stopped.
  EXPECT_TRUE(chase->isCallPending(SemiMission::kStartChecking));
  auto* driver = getaway->getComponent<sp::AiCarController>();
  ASSERT_NE(driver, nullptr);
  ASSERT_TRUE(driver->container.isSet());

  // It drives its loop: away from where it was put down, toward the way point it heads for.
  const sp::Vec3 start = getaway->transform().position();
  // Read before the car drives, since currentWaypoint moves on along the loop and would no longer
  // give the first direction.
  const sp::Vec3 heading = driver->container->point(driver->currentWaypoint);
  runSeconds(4.0);
  const sp::Vec3 moved = getaway->transform().position() - start;
  // At least 25 m from the start in 4 s rules out a car that merely rolls or circles on the spot.
  EXPECT_GT(glm::length(moved), 25.f);
  // A dot product above 0.8 keeps the drive within about 37 degrees of the first way point, which
  // leaves room for steering.
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(heading - start)), 0.8f);
  EXPECT_GT(getaway->getComponent<sp::CarController>()->speed(), 8.f);
  auto* objective = ObjectiveManager::instance();
  EXPECT_EQ(objective->txt->text(), chase->missionStatement);
  EXPECT_EQ(objective->missionStatement->text(), chase->startHeading);
  clickOk();
  EXPECT_TRUE(group->isActive);  // driving is not escaping

  // Wrecked by the guns' rounds (whole-number "TakeDamage"): it blows up, then switches off.
  auto* health = getaway->getComponent<EnemyCarHealthSystem>();
  // The loop stops at the hit that starts the dying, so the wreck takes no more rounds. At 12 a
  // hit, the limit of 30 allows up to 360 damage.
  for (int hit = 0; hit < 30 && !health->isDying(); ++hit)
    engine->sendNamed(*getaway, "TakeDamage", 12);
  ASSERT_TRUE(health->isDying());
  // Dying is not enough to end the chase; the group stays active until the car is switched off.
  EXPECT_TRUE(group->isActive);
  runSeconds(2.5);  // switched off 1.2 s later; the next check completes the chase
  // The car is switched off and not destroyed, so the pointer still holds, while the mission has
  // dropped it from its own list.
  EXPECT_FALSE(getaway->activeSelf());
  EXPECT_FALSE(chase->isActive);
  EXPECT_FALSE(group->isActive);
  EXPECT_TRUE(chase->temp.empty());
  auto events = sp::ServiceHub::get().analytics().events();
  ASSERT_FALSE(events.empty());
  // The newest event has to be the progression, carrying the level index 0 that was loaded.
  EXPECT_EQ(events.back().name, "LevelProgression");
  EXPECT_EQ(events.back().parameters, nlohmann::json({{"LevelCompleted", 0}}));
  runSeconds(3.0);
  EXPECT_EQ(objective->txt->text(), chase->missionEndStatement);
  EXPECT_EQ(objective->missionStatement->text(), chase->endHeading);
  EXPECT_EQ(screen(), "gamePlay");  // waits for the pop-up
  clickOk();
  untilComplete(600);
  EXPECT_EQ(screen(), "levelComplete");
  EXPECT_TRUE(lgm->isWon());
  EXPECT_EQ(engine->prefs().getInt(MegaMissionManager::kLevelsUnlockedPref), 2);
}

TEST_F(GameplayMissions, ARescueFliesToTheWaterPlaysTheCutSceneAndLandsAtTheParkingPoint) {
  // Chosen before the load. The checks at the water expect this choice to play LamboCutScene and
  // to leave the camera of BugatiCutScene off.
  PlayerStateManager::Selected_Bike_Index() = 2;
  loadLevel(1, 0, R"("flight": true)");
  runSeconds(0.5);
  clickOk();
  // Written after the load and before StartMission, so the mission is picked for 18. Either of two
  // names is accepted, since the choice between them is not fixed.
  engine->prefs().setInt(MegaMissionManager::kCurrentSelectedLevelPref, 18);
  mega()->StartMission([] {});
  ASSERT_TRUE(mega()->hasMission);
  const std::string name = mega()->currentSemiMissionName;
  EXPECT_TRUE(name == "Reach4" || name == "Reach5") << name;
  auto* pm = PlayerManager::instance();
  // The rescue button is looked for in the car form, so the change comes first and gets a few
  // frames to show its controls.
  pm->TransformToCar();
  runFrames(3);
  auto* rescue = engine->findObject("RescueButton");
  ASSERT_NE(rescue, nullptr);
  EXPECT_TRUE(rescue->activeInHierarchy());
  rescue->getComponent<sp::Button>()->click();
  runFrames(3);
  // The player is asked for again, because the button may have changed the current form.
  auto* flight = player().object().getComponent<FlightSystem>();
  ASSERT_NE(flight, nullptr) << player().object().name();
  // Kept as a reference, since this object is switched off for the cut scene and the same one has
  // to come back afterwards.
  sp::SceneObject& flyer = player().object();

  auto* water = engine->findObject("ReachPointWater(Clone)");
  ASSERT_NE(water, nullptr);
  moveTo(water->transform().position());
  EXPECT_FALSE(water->activeSelf());
  EXPECT_FALSE(flyer.activeSelf());
  auto* cut = engine->findObject("LamboCutScene");
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->child(1)->getComponent<sp::TimelinePlayer>()->isPlaying());
  EXPECT_TRUE(cut->child(0)->activeSelf());  // its camera
  EXPECT_FALSE(engine->findObject("BugatiCutScene")->child(0)->activeSelf());
  auto* parking = engine->findObject(ReachPoint::kParkingPoint);
  ASSERT_NE(parking, nullptr);
  EXPECT_TRUE(parking->getComponent<sp::MinimapMarker>()->enabled());
  EXPECT_TRUE(parking->child(0)->activeSelf());
  // Long enough for the cut scene to end: the flyer and its flight are back and the camera is off,
  // but the level is not complete until the landing.
  runSeconds(7.2);
  EXPECT_TRUE(flyer.activeSelf());
  EXPECT_TRUE(flight->enabled());
  EXPECT_FALSE(cut->child(0)->activeSelf());
  EXPECT_NE(screen(), "levelComplete");

  // The target is the child's position, not the parent's, and 3 m above it, as the player arrives
  // by air.
  moveTo(parking->child(0)->transform().position() + sp::Vec3(0.f, 3.f, 0.f));
  EXPECT_FALSE(parking->activeSelf());
  EXPECT_FALSE(mega()->hasMission);
  untilComplete(900);
  EXPECT_EQ(screen(), "levelComplete");
}

// The step's highlight shows on its control's own rect (no neighbour can cover it there) and
// a tap on it still reaches the control.
void expectHighlightOnTarget(const MiniTutorial& step) {
  SCOPED_TRACE(step.tutorialName);
  ASSERT_NE(step.target.get(), nullptr);
  ASSERT_FALSE(step.onOff.empty());
  sp::SceneObject* hint = step.onOff.front().get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  const sp::SceneObject& control = step.target->object();
  const sp::PixelRect c = control.getComponent<sp::UiRect>()->canvasRect();
  const sp::PixelRect h = hint->getComponent<sp::UiRect>()->canvasRect();
  EXPECT_GE(h.x, c.x - 0.5f);
  EXPECT_GE(h.y, c.y - 0.5f);
  EXPECT_LE(h.x + h.width, c.x + c.width + 0.5f);
  EXPECT_LE(h.y + h.height, c.y + c.height + 0.5f);
  EXPECT_GT(h.width * h.height, 0.8f * c.width * c.height) << "the frame spans the control";
  sp::SceneObject* tapped =
      sp::UiSystem::of(control.engine()).hitTest({c.x + c.width * 0.5f, c.y + c.height - 2.f});
  EXPECT_EQ(tapped, &control) << "a tap on the frame presses the control";
}

TEST_F(GameplayMissions, AFreshInstallPlaysTheTutorialAfterTheFirstOkAndASecondRunDoesNot) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    if (run == 1) {
      engine->prefs().save();
      makeEngine();  // the same persistent folder
      root = nullptr;
      registered = false;
    }
    loadLevel(0, 0);
    runSeconds(0.5);
    auto* t = TutorialManager::instance();
    ASSERT_NE(t, nullptr);
    sp::SceneObject* button = lgm->transformButton.get();
    ASSERT_NE(button, nullptr);
    clickOk();
    runFrames(2);
    EXPECT_EQ(engine->prefs().getInt(TutorialManager::kTutorialPref), 1);
    EXPECT_TRUE(button->activeSelf());  // shown as the first step's target, or never hidden
    if (run == 0) {
      ASSERT_NE(t->currentTutorial.get(), nullptr);
      EXPECT_EQ(t->currentTutorial->tutorialName, "Transformer");
      EXPECT_EQ(t->currentTutorial->target->object().path(),
                "GameplayCanvas/GamePlayPanel/Controls/RobotControls/TransformButton");
      expectHighlightOnTarget(*t->currentTutorial);
      button->getComponent<sp::Button>()->click();  // turns the robot into the car
      runFrames(3);
      ASSERT_NE(t->currentTutorial.get(), nullptr);
      EXPECT_EQ(t->currentTutorial->tutorialName, "Drive");
      expectHighlightOnTarget(*t->currentTutorial);
    } else {
      EXPECT_EQ(t->currentTutorial.get(), nullptr);
    }
  }
}

TEST_F(GameplayMissions, TheLevelCountdownFailsWithTimeUpAndTheInterstitialRunsOnce) {
  loadLevel(1);
  runSeconds(0.5);
  clickOk();
  auto* clock = TimeScript::instance();
  auto* interstitial = timerscript::instance();
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(interstitial, nullptr);
  EXPECT_TRUE(interstitial->timeOn);
  // Both countdowns have run since the load, even with the opening pop-up up: 300 and 60 seconds,
  // less the half second played.
  EXPECT_NEAR(clock->time, 300.f - 0.5f, 0.05f);
  EXPECT_NEAR(interstitial->timeleft, 60.f - 0.5f, 0.05f);
  interstitial->timeleft = 1.f;
  // 75 frames are 1.25 s, enough to use up the one second left.
  runFrames(75);  // frames: an interstitial may hold game time
  EXPECT_TRUE(interstitial->shown());
  EXPECT_FALSE(interstitial->timeOn);
  EXPECT_EQ(TimeScript::display(clock->time), clock->timerText->text());
  clock->time = 0.5f;
  // 45 frames are 0.75 s, past the half second left on the clock.
  runFrames(45);
  EXPECT_TRUE(clock->timeUp());
  // Running out and failing are separate steps: the clock is already up here, and the screen gets
  // up to ten seconds of frames to follow.
  for (int i = 0; i < 600 && screen() != "levelFail"; ++i) runFrames(1);
  EXPECT_EQ(screen(), "levelFail");
  EXPECT_EQ(lgm->levelFail, LevelFailReason::timeUp);
}

}  // namespace
}  // namespace leveltest
