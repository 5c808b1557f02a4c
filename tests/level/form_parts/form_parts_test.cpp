// The small components of the forms, each in a scene of its own.
#include <gtest/gtest.h>

#include "forms/active_player_script.h"
#include "forms/flight/flight_view.h"
#include "forms/health/player_health_bike.h"
#include "forms/robot/lock_cam_if_moving.h"
#include "forms/transfomation_particle_handler.h"
#include "level/screens/set_slider_value_based_on_health.h"
#include "platform/input/input.h"
#include "platform/packages/character.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "test_support.h"

namespace {

class FormPartsTest : public sptest::EngineTest {};

// Loading the scene already enables the car, so the listener has to be added first or the first
// announcement would be missed.
TEST_F(FormPartsTest, AFormAnnouncesItselfOncePerEnable) {
  makeEngine();
  std::vector<std::string> heard;
  ActivePlayerScript::activePlayerEvent().add(
      [&](sp::Transform* t) { heard.push_back(t->object().name()); });
  sp::SceneObject* car = nullptr;
  loadTestScene([&](sp::Scene& s) {
    car = &s.createObject("PoliceCar");
    car->addComponent<ActivePlayerScript>();
  });
  EXPECT_EQ(heard, std::vector<std::string>{"PoliceCar"});
  // Switching off and running frames while off must announce nothing; only the change from off to
  // on does. That makes two in all, one from the load and one from here.
  car->setActive(false);
  engine->runFrames(2);
  car->setActive(true);
  car->setActive(true);  // already on: no second announcement
  EXPECT_EQ(heard.size(), 2u);
}

// A short push starts a one-second wait, after which the camera locks. Either axis alone locks
// when positive and does nothing when negative, but both positive together do not lock, as the
// 0.2, 0.2 row shows.
TEST_F(FormPartsTest, LockCamOnlyForPositiveSticksAndNeverWhileDragging) {
  struct Row {
    float h, v;
    bool dragFirst, dragLater, locks;
  };
  const Row rows[] = {
      {0.5f, 0.f, false, false, true},   {-0.5f, 0.f, false, false, false},
      {0.f, 0.3f, false, false, true},   {0.f, -1.f, false, false, false},
      {0.2f, 0.2f, false, false, false}, {1.f, 0.f, true, false, false},
      {1.f, 0.f, false, true, false},
  };
  for (const Row& r : rows) {
    // Every row gets a new engine, because a lock once set stays set and would spoil the rows
    // after it.
    makeEngine();
    sp::ThirdPersonCamera* cam = nullptr;
    loadTestScene([&](sp::Scene& s) {
      auto& o = s.createObject("RobotCamera");
      cam = &o.addComponent<sp::ThirdPersonCamera>();
      o.addComponent<LockCamIfMoving>().thirdPersonCamera = cam;
    });
    sp::Input& in = sp::Input::of(*engine);
    // This drag is never ended, so it covers both the push and the wait.
    if (r.dragFirst) in.beginAimDrag("AimPad");
    in.setAxis("Horizontal", r.h);
    in.setAxis("Vertical", r.v);
    // The stick is held for two frames and then let go. The rows that lock show that the release
    // does not cancel the wait.
    engine->runFrames(2);
    in.setAxis("Horizontal", 0.f);
    in.setAxis("Vertical", 0.f);
    // A drag that begins after the push, during the wait, must still prevent the lock.
    if (r.dragLater) in.beginAimDrag("AimPad");
    engine->runGameSeconds(0.9);
    EXPECT_FALSE(cam->lockCamera) << "not before a second";
    // The first check comes 0.9 s after the release and the next at 1.2 s, so they lie on either
    // side of the one-second mark.
    engine->runGameSeconds(0.3);
    EXPECT_EQ(cam->lockCamera, r.locks)
        << "h " << r.h << " v " << r.v << " drag " << r.dragFirst << r.dragLater;
    // Nothing here clears the lock again.
    if (r.locks) {
      engine->runGameSeconds(2.0);
      EXPECT_TRUE(cam->lockCamera);
    }
  }
}

// The isBike and isRobot flags choose which component the health is read from. Both bars run to
// 100, so a health of 42 shows as 42.
TEST_F(FormPartsTest, HealthSliderOutOfAHundredFromTheBikeOrTheRobot) {
  makeEngine();
  sp::Slider *bikeBar = nullptr, *robotBar = nullptr;
  PlayerHealthBike* bike = nullptr;
  sp::ThirdPersonCharacter* robot = nullptr;
  loadTestScene([&](sp::Scene& s) {
    bikeBar = &s.createObject("BikeBar").addComponent<sp::Slider>();
    robotBar = &s.createObject("RobotBar").addComponent<sp::Slider>();
    auto& b = s.createObject("PoliceBike");
    bike = &b.addComponent<PlayerHealthBike>();
    auto& bs = b.addComponent<SetSliderValueBasedOnHealth>();
    bs.isBike = true;
    bs.healthSlider = bikeBar;
    auto& r = s.createObject("PoliceRobot");
    robot = &sp::addCharacter(r);
    auto& rs = r.addComponent<SetSliderValueBasedOnHealth>();
    rs.isRobot = true;
    rs.healthSlider = robotBar;
  });
  bike->currentHealth = 42.f;
  robot->currentHealth = 30.f;
  engine->runFrames(2);
  EXPECT_FLOAT_EQ(bikeBar->maxValue(), 100.f);
  EXPECT_FLOAT_EQ(bikeBar->value(), 42.f);
  EXPECT_FLOAT_EQ(robotBar->value(), 30.f);
  // The value is held at the bar's maximum, so 1000 reads as 100.
  robot->currentHealth = 1000.f;  // the robot's own scale: the bar simply shows full
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(robotBar->value(), 100.f);
}

// The two seconds run from each time the object is switched on. It is still on at 1.9 s and off at
// 2.1 s, and a timer started only once, at creation, would leave the second show on for good.
TEST_F(FormPartsTest, TransformationEffectSwitchesItselfOffTwoSecondsAfterEachShow) {
  makeEngine();
  sp::SceneObject* fx = nullptr;
  loadTestScene([&](sp::Scene& s) {
    fx = &s.createObject("TransformationSparks");
    fx->addComponent<TransfomationParticleHandler>();
  });
  engine->runGameSeconds(1.9);
  EXPECT_TRUE(fx->activeSelf());
  engine->runGameSeconds(0.2);
  EXPECT_FALSE(fx->activeSelf());
  fx->setActive(true);
  engine->runGameSeconds(2.1);
  EXPECT_FALSE(fx->activeSelf());
}

// The target is current health over starting health: 700 of 1000 gives 0.7. A starting health of 0
// must give 0 and not a division by zero.
TEST_F(FormPartsTest, FlightHealthFillMovesAFifthOfTheWayEachFrame) {
  struct Row {
    float current, starting, target;
  };
  for (Row r : {Row{50.f, 100.f, 0.5f}, Row{700.f, 1000.f, 0.7f}, Row{80.f, 0.f, 0.f}}) {
    makeEngine();
    sp::Image* bar = nullptr;
    loadTestScene([&](sp::Scene& s) {
      auto& fly = s.createObject("FlyingCar");
      auto& h = fly.addComponent<PlayerHealthBike>();
      h.currentHealth = r.current;
      h.startingHealth = r.starting;
      bar = &s.createObject("FlightHealthBar").addComponent<sp::Image>();
      auto& cam = s.createObject("FlightCamera");
      auto& view = cam.addComponent<FlightView>();
      view.Target = &fly;
      view.health = bar;
    });
    float expected = 1.f;  // a full bar at first
    for (int f = 0; f < 3; ++f) {
      // The same step as the bar should take. For a target of 0.5 it goes from 1 to 0.9, 0.82 and
      // 0.756; for a target of 0 it goes to 0.8, 0.64 and 0.512.
      expected += (r.target - expected) * 0.2f;
      // One frame per step, since the fill moves by frames and not by elapsed time.
      engine->runFrames(1);
      EXPECT_NEAR(bar->fillAmount(), expected, 1e-5f) << "starting " << r.starting;
    }
  }
}

}  // namespace
