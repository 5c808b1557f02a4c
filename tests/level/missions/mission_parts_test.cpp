// The parts around the missions: drug-deal groups, reach points with their rescue sequence,
// the level countdown and the interstitial countdown.
#include "forms/flight/flight_system.h"
#include "forms/player_state_manager.h"
#include "level/manager/time_script.h"
#include "level/manager/timerscript.h"
#include "mission_fixture.h"
#include "missions/reach_point.h"
#include "platform/anim/timeline_player.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "services/remote_config_manager.h"

namespace missiontest {
namespace {

using MissionParts = MissionTest;

TEST_F(MissionParts, ADealCreatesOnlyTheEntriesThatHaveAPointAndResetRemovesThem) {
  build(1);
  // The third template has no partner among the two points. Entries pair by index: "Van" goes to
  // the first point, "Crate" to the second at x = 10, and "Extra" is left out with a log line.
  deal->gm.push_back(sp::makeTemplate("Extra", {}));
  deal->Init();
  ASSERT_EQ(deal->list.size(), 2u);
  EXPECT_TRUE(log->contains("3 templates but 2 points"));
  EXPECT_EQ(deal->list[0]->name(), "Van(Clone)");
  EXPECT_TRUE(deal->list[1]->activeSelf());
  EXPECT_EQ(deal->list[1]->transform().position(), sp::Vec3(10.f, 0.f, 20.f));
  // This reference is copied out before Reset empties the list; it is the only way left to see
  // that the object itself was destroyed and not just dropped from the list.
  auto first = deal->list[0];
  deal->Reset();
  engine->frame();
  EXPECT_TRUE(deal->list.empty());
  EXPECT_FALSE(first.get());
  EXPECT_EQ(engine->findObject("Extra(Clone)", true), nullptr);
}

// A rescue scene: the four cut scenes, "ParkingPoint" shut, a reach point at (30, 0, 0) and a
// flying player tagged "Player" on a dynamic body.
class ReachPoints : public MissionTest {
 protected:
  // Adds the rescue objects to the scene that build has loaded. The running mission's name is set
  // directly, without starting a mission, and it decides how the point behaves: "Reach4" gives the
  // rescue, "Enemies1" an ordinary end. With flying false the flight pointer is not assigned, so
  // such a test must not read it.
  void buildRescue(const std::string& running, bool flying = true) {
    build(1);
    ended = 0;
    timelines.clear();
    // The local pointer hides the member of the same name. The lambda copies the pointer and so
    // counts in the fixture, where the tests read it.
    int* ended = &this->ended;
    mega->action = [ended] { ++*ended; };
    mega->currentSemiMissionName = running;
    for (const char* n :
         {"BugatiCutScene", "Car2CutScene", "LamboCutScene", "LamboPoliceCutScene"}) {
      auto& cut = engine->createObject(n);
      cut.createChild("Camera").setActive(false);
      auto& t = cut.createChild("Timeline").addComponent<sp::TimelinePlayer>();
      // The tests wait on either side of this length to find the moment the controls return.
      t.duration = 7.0;
      timelines[n] = &t;
    }
    auto& park = engine->createObject(ReachPoint::kParkingPoint);
    park.transform().setPosition({-30.f, 0.f, 0.f});
    park.addComponent<sp::Rigidbody>().setKinematic(true);
    parking = &park.addComponent<ReachPoint>();
    park.addComponent<sp::MinimapMarker>().setEnabled(false);
    // The trigger sits on the child while the ReachPoint sits on the parent, so entering the pad
    // has to reach the parent's component. The pad must stay child 0 and the beacon child 1,
    // because the rescue test looks them up by index.
    auto& pad = park.createChild("Pad");
    auto& padTrigger = pad.addComponent<sp::BoxCollider>();
    padTrigger.setSize({6.f, 2.f, 6.f});
    padTrigger.setTrigger(true);
    pad.setActive(false);
    park.createChild("Beacon").setActive(false);

    auto& rp = engine->createObject("ReachPointWater(Clone)");
    rp.transform().setPosition({30.f, 0.f, 0.f});
    auto& trigger = rp.addComponent<sp::SphereCollider>();
    // The sphere covers x from 27 to 33 and the pad, 6 wide around -30, covers -33 to -27. The
    // player starts at x = 0, outside both, so nothing fires before a test moves it.
    trigger.setRadius(3.f);
    trigger.setTrigger(true);
    point = &rp.addComponent<ReachPoint>();

    auto& p = engine->createObject("FlyingCar");
    p.setTag("Player");
    p.transform().setPosition({0.f, 0.f, 0.f});
    p.addComponent<sp::BoxCollider>();
    body = &p.addComponent<sp::Rigidbody>();
    // Without gravity the body stays at the height where a test puts it, so the positions can be
    // compared exactly.
    body->setUseGravity(false);
    if (flying) flight = &p.addComponent<FlightSystem>();
    playerObj = &p;
    engine->frame();
  }
  // Places the player at the centre of the object at once, then runs two frames so that the
  // overlap is noticed before the caller checks the result.
  void moveInto(sp::SceneObject& where) {
    playerObj->transform().setPosition(where.transform().position());
    engine->runFrames(2);
  }

  int ended = 0;
  std::map<std::string, sp::TimelinePlayer*> timelines;
  ReachPoint* parking = nullptr;
  ReachPoint* point = nullptr;
  sp::Rigidbody* body = nullptr;
  FlightSystem* flight = nullptr;
  sp::SceneObject* playerObj = nullptr;
};

TEST_F(ReachPoints, ARescuePlaysTheBikesCutSceneAndHandsBackTheControls) {
  const std::pair<int, const char*> cases[] = {
      {0, "BugatiCutScene"}, {1, "Car2CutScene"}, {2, "LamboCutScene"}, {3, "LamboPoliceCutScene"}};
  for (auto [bike, cut] : cases) {
    SCOPED_TRACE(cut);
    // Set before the scene is built, so the choice is in place for everything that runs from then
    // on.
    PlayerStateManager::Selected_Bike_Index() = bike;
    buildRescue("Reach4");
    moveInto(point->object());
    // Exactly one of the four timelines may play; the three others are checked to be idle.
    for (auto& [n, t] : timelines) EXPECT_EQ(t->isPlaying(), n == cut) << n;
    // Reaching the point does not end a rescue mission. The action runs only after the landing
    // further down.
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(point->object().activeSelf());
    EXPECT_FALSE(playerObj->activeSelf());
    EXPECT_FALSE(flight->enabled());
    EXPECT_TRUE(body->isKinematic());
    // The player takes the point's x and z and is lifted to a height of 38, where it is held on a
    // kinematic body until the cut scene is over.
    EXPECT_EQ(playerObj->transform().position(), sp::Vec3(30.f, 38.f, 0.f));
    const sp::Vec3 f = playerObj->transform().forward();
    EXPECT_NEAR(f.z, -sp::math::kForward.z, 1e-5f);  // a half turn about the vertical axis
    EXPECT_NEAR(playerObj->transform().up().y, 1.f, 1e-5f);
    // The landing place opens.
    auto& park = parking->object();
    EXPECT_TRUE(park.getComponent<sp::MinimapMarker>()->enabled());
    EXPECT_TRUE(park.child(0)->activeSelf());
    EXPECT_TRUE(park.child(1)->activeSelf());
    // The controls come back 7 s later, though the point itself is inactive.
    engine->runGameSeconds(6.8);
    // The two frames of moveInto add about 0.03 s, so this check falls near 6.83 s, before the 7 s
    // end. The next one falls near 7.23 s, after it.
    EXPECT_FALSE(playerObj->activeSelf());
    engine->runGameSeconds(0.4);
    EXPECT_TRUE(playerObj->activeSelf());
    EXPECT_TRUE(flight->enabled());
    EXPECT_FALSE(body->isKinematic());
    // Landing at the parking point ends the mission once.
    moveInto(*park.child(0));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(park.activeSelf());
  }
}

TEST_F(ReachPoints, AnOrdinaryPointEndsTheMissionOnceAndStopsACarDead) {
  // This player has no flight system; it gets a car controller instead, which is the case where
  // the point has to stop the body.
  buildRescue("Enemies1", false);
  sp::addCar(*playerObj);
  // The car needs a clear speed first, or the check for less than 0.5 afterwards would prove
  // nothing.
  body->setVelocity({0.f, 0.f, 8.f});
  engine->frame();
  moveInto(point->object());
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(mega->enableRope);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_LT(glm::length(body->velocity()), 0.5f);
  for (auto& [n, t] : timelines) EXPECT_FALSE(t->isPlaying());
  // Out and back in, and a second collider of the same player: nothing more.
  playerObj->transform().setPosition({0.f, 0.f, 0.f});
  engine->runFrames(2);
  // A separate object with the "Player" tag stands for another collider of the player. It is put
  // inside the sphere, and the count must still stay at 1.
  auto& second = engine->createObject("SecondCollider");
  second.setTag("Player");
  second.addComponent<sp::BoxCollider>();
  second.addComponent<sp::Rigidbody>().setUseGravity(false);
  second.transform().setPosition({30.f, 0.f, 0.f});
  moveInto(point->object());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(point->reached());
}

TEST_F(ReachPoints, OtherObjectsAreIgnored) {
  buildRescue("Enemies1");
  // The tag is the only thing changed about the player, so this shows that the point goes by the
  // tag.
  playerObj->setTag("Untagged");
  moveInto(point->object());
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(point->reached());
  EXPECT_TRUE(playerObj->activeSelf());
}

TEST(TimeScriptDisplay, WholeMinutesAndSecondsWithoutALeadingZero) {
  // Fractions are dropped, not rounded: 65.5 s is 1 minute and 5 whole seconds, "1:5", and 59.9 s
  // stays "0:59". A negative time shows as "0:0".
  const std::pair<float, const char*> cases[] = {{125.f, "2:5"}, {65.5f, "1:5"}, {59.9f, "0:59"},
                                                 {0.4f, "0:0"},  {300.f, "5:0"}, {-2.f, "0:0"}};
  for (auto [t, want] : cases) EXPECT_EQ(TimeScript::display(t), want) << t;
}

TEST_F(MissionParts, TheCountdownRunsFromItsStartTimeAndTimesUpOnce) {
  TimeScript* clock = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("Timer");
    clock = &o.addComponent<TimeScript>();
    clock->timerText = &o.addComponent<sp::Text>();
    clock->startTime = 3.f;
  });
  engine->frame();
  EXPECT_EQ(TimeScript::instance(), clock);
  // From 3 s, 1.5 s are left and the text shows the whole second, "0:1". The further 1.6 s make
  // 3.1 s in all, just past the end.
  engine->runGameSeconds(1.5);
  EXPECT_NEAR(clock->time, 1.5f, 0.05f);
  EXPECT_EQ(clock->timerText->text(), "0:1");
  engine->runGameSeconds(1.6);
  EXPECT_TRUE(clock->timeUp());
  const float stopped = clock->time;
  engine->runGameSeconds(1.0);
  // An exact comparison: once time is up the value is frozen, and only ResetTime sets the clock
  // going again.
  EXPECT_EQ(clock->time, stopped);
  clock->ResetTime(10.f);
  EXPECT_FALSE(clock->timeUp());
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(clock->time, 9.f, 0.05f);
}

TEST_F(MissionParts, TheInterstitialCountdownFiresOnceFromTheRemoteValue) {
  const std::pair<int, double> cases[] = {{60, 60.0}, {45, 45.0}};
  for (auto [remote, seconds] : cases) {
    SCOPED_TRACE(remote);
    // The first case writes nothing, so it checks that the timer gets 60 without any write. The
    // second shows that a written value is used.
    if (remote != 60) RemoteConfigManager::interstitial_countdown() = remote;
    timerscript* t = nullptr;
    int fired = 0;
    loadTestScene([&](sp::Scene& s) {
      t = &s.createObject("Interstitial").addComponent<timerscript>();
      t->timeOn = true;
      t->onComplete.add([&] { ++fired; });
    });
    engine->frame();
    // The frame above has already counted once, so a 60 s timer stands at 60 - 1/60, about 59.98.
    EXPECT_FLOAT_EQ(t->timeleft, static_cast<float>(remote) - 1.f / 60.f);
    // This leaves about 0.18 s. The 5 s while stopped must not use it up, and the 0.3 s after that
    // must.
    engine->runGameSeconds(seconds - 0.2);
    EXPECT_EQ(fired, 0);
    t->changeTime(false);
    engine->runGameSeconds(5.0);  // stopped: no count
    EXPECT_EQ(fired, 0);
    t->changeTime(true);
    engine->runGameSeconds(0.3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->timeOn);
    EXPECT_EQ(t->timeleft, 0.f);
    // Switching the timer on again at zero does not fire it a second time.
    t->changeTime(true);
    engine->runGameSeconds(1.0);
    EXPECT_EQ(fired, 1);
  }
}

}  // namespace
}  // namespace missiontest
