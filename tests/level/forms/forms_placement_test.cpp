// Where the forms are placed, what a missing form leaves alone, the health hand-over, the
// take-off's timing and the unlock view, in the real level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include "career/global_game_manager.h"
#include "forms/health/player_car_health.h"
#include "forms/health/player_health_bike.h"
#include "forms_fixture.h"
#include "level/manager/local_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/gfx/light.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/packages/character.h"
#include "platform/packages/touch_controls.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sptest {
namespace {

using sp::Vec3;

// The tests call the managers' switches directly and then compare positions, health values,
// control groups or the drawing camera. An instant switch can be checked in the same step, before
// physics moves anything; a timed one needs frames to run. Where a switch must be refused, the
// test waits a while before checking, so that a delayed routine would show up too.
class FormsPlacementTest : public FormsLevelTest {};

// Only the turn about the vertical axis is taken over: (10, 200, 5) placed by (30, 70, 20) becomes
// (10, 70, 5).
TEST_F(FormsPlacementTest, ANewFormKeepsItsTiltAndTakesTheHeading) {
  ASSERT_TRUE(enterLevel());
  sp::SceneObject& a = engine->createObject("Tilted");
  sp::SceneObject& b = engine->createObject("Reference");
  a.transform().setEulerAngles(Vec3(10.f, 200.f, 5.f));
  b.transform().setPositionAndRotation(Vec3(3.f, 4.f, 5.f), sp::math::fromEuler(30.f, 70.f, 20.f));
  PlayerManager::SetPositionRotation(a.transform(), b.transform());
  Vec3 e = a.transform().eulerAngles();
  EXPECT_NEAR(e.x, 10.f, 1e-3f);
  EXPECT_NEAR(e.y, 70.f, 1e-3f);
  EXPECT_NEAR(e.z, 5.f, 1e-3f);
  EXPECT_EQ(a.transform().position(), Vec3(3.f, 4.f, 5.f));
  // The car variant adds one unit of height, so 4 becomes 5.
  PlayerManager::SetCarPositionAndRotation(a.transform(), b.transform());
  EXPECT_NEAR(a.transform().position().y, 5.f, 1e-5f);
}

// Follows one car and one robot through several switches, each form having moved on its own in
// between, so a remembered old position would show.
TEST_F(FormsPlacementTest, TwoInstantTogglesBringTheCarToTheRobot) {
  ASSERT_TRUE(enterLevel());
  sp::SceneObject& robot = *pm().robot;
  pm().TransforPlayer();
  engine->runGameSeconds(1.0);
  // The car drives off; the robot steps out there and walks on.
  pm().car->getComponent<sp::Rigidbody>()->setPosition(Vec3(30.f, 1.f, 30.f));
  engine->runGameSeconds(0.5);
  pm().TransforPlayer();
  engine->frame();
  // The car has been rolling and settling for half a second, so the robot is only expected within
  // one unit of where the car was put.
  EXPECT_NEAR(glm::length(robot.transform().position() - Vec3(30.f, 0.f, 30.f)), 0.f, 1.f);
  robot.getComponent<sp::Rigidbody>()->setPosition(Vec3(12.f, 0.f, 40.f));
  engine->runGameSeconds(0.5);
  // Read after the physics has settled the robot, not from the position it was given.
  Vec3 there = robot.transform().position();
  pm().TransforPlayer();
  // No frame runs between the switch and this reading, so gravity has not yet moved the car and a
  // tight tolerance holds.
  Vec3 car = pm().car->transform().position();
  EXPECT_NEAR(car.x, there.x, 1e-3f);
  EXPECT_NEAR(car.z, there.z, 1e-3f);
  // Lifted by its ride height: on its wheels, not inside the street.
  EXPECT_NEAR(car.y, there.y + 0.83f, 1e-3f);
  // Two seconds let the car settle. A centre more than 0.3 above the street shows that it rests on
  // its wheels and has not sunk in.
  engine->runGameSeconds(2.0);
  EXPECT_GT(pm().car->transform().position().y, there.y + 0.3f);
  // And the robot steps out onto the street, not into the air.
  pm().TransforPlayer();
  // Leaving the car takes off the same 0.83 that entering added, so repeated switches do not make
  // the forms climb.
  EXPECT_NEAR(robot.transform().position().y, pm().car->transform().position().y - 0.83f, 1e-3f);
}

// The animated way lifts the car by a full unit, where the instant one uses the ride height of
// 0.83. The car is placed when the animation starts, long before it is shown.
TEST_F(FormsPlacementTest, AnimatedRobotToCarStandsOneAboveTheRobotFacingItsHeading) {
  ASSERT_TRUE(enterLevel());
  sp::Transform& robot = pm().robot->transform();
  robot.setEulerAngles(Vec3(0.f, 45.f, 0.f));
  engine->runGameSeconds(0.2);
  // Taken just before the switch, because the switch may move or hide the robot.
  Vec3 last = robot.position();
  pm().TransformToCarWoVideo();
  sp::Transform& car = pm().car->transform();
  EXPECT_NEAR(car.position().y, last.y + 1.f, 1e-4f);
  EXPECT_NEAR(car.position().x, last.x, 1e-4f);
  EXPECT_NEAR(car.eulerAngles().y, 45.f, 0.5f);
  EXPECT_FALSE(pm().car->activeSelf()) << "hidden until the animation ends";
}

// Entering still succeeds, since the robot needs no car. What the index leaves behind is an empty
// car reference, every police car switched off and a line in the log.
TEST_F(FormsPlacementTest, ACarIndexBeyondTheCarsLeavesNoCar) {
  ASSERT_TRUE(enterLevel(99));
  EXPECT_FALSE(pm().car);
  for (auto& c : pm().PoliceCars) EXPECT_FALSE(c->activeSelf());
  EXPECT_TRUE(log->contains("no police car for car index 99"));
}

TEST_F(FormsPlacementTest, WithoutAFlyingVehicleTheCarStays) {
  ASSERT_TRUE(enterLevel(0, /*flight=*/false));
  pm().TransforPlayer();
  engine->runGameSeconds(0.5);
  // Counted after the switch to the car, which makes an announcement of its own.
  int announced = activePlayerEvents;
  pm().TransformToFlyingCarWoVideo();
  pm().TransformToHelicopterCarForRescue();
  // Longer than the 1.5 seconds of a take-off, so a routine started by mistake would have ended
  // and shown its effect.
  engine->runGameSeconds(2.0);
  EXPECT_EQ(form(), "car");
  EXPECT_TRUE(pm().carstuff[0]->activeSelf());
  EXPECT_EQ(activePlayerEvents, announced);
  EXPECT_TRUE(log->contains("no flying vehicle for this car"));
}

// Covers the three ways in and out of the bike form. Each must leave the robot and its controls on
// and announce nothing.
TEST_F(FormsPlacementTest, WithoutABikeTheFormStays) {
  ASSERT_TRUE(enterLevel(0, /*flight=*/true, /*bike=*/false));
  int announced = activePlayerEvents;
  psm().TransFormToBike(false);
  psm().TransformToPlayer();
  psm().TransformToFlyBike();
  engine->runGameSeconds(0.5);
  EXPECT_EQ(form(), "robot");
  EXPECT_TRUE(psm().robotControlData[0]->activeSelf());
  EXPECT_EQ(activePlayerEvents, announced);
  EXPECT_TRUE(log->contains("no bike in this level; robot to bike ignored"));
}

// Car index 1 gives "FlyingCar1". Changing the selection to 3 afterwards has no effect, because
// the call only fills an empty reference.
TEST_F(FormsPlacementTest, TheFlyingVehicleOnceChosenIsKept) {
  ASSERT_TRUE(enterLevel(1));
  engine->frame();
  ASSERT_TRUE(psm().flyBike);
  EXPECT_EQ(psm().flyBike->name(), "FlyingCar1");
  GlobalGameManager::Instance()->levelDetails->selectedCarIndex = 3;
  psm().SetFlyingBikeIfNull();
  EXPECT_EQ(psm().flyBike->name(), "FlyingCar1");
}

TEST_F(FormsPlacementTest, HealthTravelsRobotBikeFlyingBike) {
  ASSERT_TRUE(enterLevel());
  auto* character = pm().robot->getComponent<sp::ThirdPersonCharacter>();
  // Differs from the full 1000, so a form that starts with its own full health instead of the
  // handed-over value is noticed.
  character->currentHealth = 640.f;
  psm().TransFormToBike(false);
  auto* bikeHealth = psm().bike->getComponent<PlayerHealthBike>();
  EXPECT_FLOAT_EQ(bikeHealth->currentHealth, 640.f);
  EXPECT_FLOAT_EQ(bikeHealth->startingHealth, 1000.f);
  engine->runGameSeconds(0.5);
  psm().TransformToFlyBike();
  auto* flyHealth = psm().flyBike->getComponent<PlayerHealthBike>();
  EXPECT_FLOAT_EQ(flyHealth->currentHealth, 640.f);
  EXPECT_FLOAT_EQ(flyHealth->startingHealth, 1000.f);
  engine->runGameSeconds(0.5);
  // The bike still holds 640 from its first turn. Zeroing it proves that the value comes back from
  // the flying bike.
  bikeHealth->currentHealth = 0.f;
  psm().TransFormToBike(true);
  EXPECT_FLOAT_EQ(bikeHealth->currentHealth, 640.f);
}

// The hand-over runs twice: at once, so the player can steer, and again when the take-off
// animation ends and its animator is switched off.
TEST_F(FormsPlacementTest, TakeOffHandsOverAtOnceAndAgainAtOneAndAHalfSeconds) {
  ASSERT_TRUE(enterLevel());
  pm().TransforPlayer();
  engine->runGameSeconds(0.5);
  // Kept as the expected value for both hand-overs.
  float carHealth = pm().car->getComponent<PlayerCarHealth>()->currentHealth;
  EXPECT_FLOAT_EQ(carHealth, 1000.f) << "copied from the level at the car's start";
  double t0 = now();
  pm().TransformToFlyingCarWoVideo();
  sp::SceneObject& fly = *psm().flyBike;
  auto* animator = fly.getComponent<sp::Animator>();
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(psm().flyControlData[0]->activeSelf()) << "controls at once";
  auto* health = fly.getComponent<PlayerHealthBike>();
  EXPECT_FLOAT_EQ(health->currentHealth, carHealth);
  // The level's pool moves on; the flying form keeps what the car copied at its start.
  LocalGameManager::instance()->ReduceHealth(100.f);
  // The animator going off marks the second hand-over. The pool has lost 100 by then, so copying
  // from the pool would give 900 and not the car's 1000.
  double off = runUntil([&] { return !animator->enabled(); }, 3.0);
  // The allowance is one and a half frames, 0.025 seconds, as the change can only be seen at a
  // frame's end.
  EXPECT_NEAR(off - t0, 1.5, 1.5 / 60.0);
  EXPECT_FLOAT_EQ(health->currentHealth, carHealth);
}

TEST_F(FormsPlacementTest, UnlockViewStopsTimeAndItsCloseButtonResumes) {
  ASSERT_TRUE(enterLevel());
  LocalGameManager::instance()->showCharacterUnlockPanel();
  engine->frame();
  // Time is slowed to a thousandth and not to zero: one second passes as a millisecond of game
  // time.
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.001f);
  EXPECT_EQ(camera(), "InGameUICamera");
  EXPECT_EQ(form(), "car") << "the car, where it last was";
  // Closing returns to the car and not to the robot that was active before, since opening the view
  // had already changed the form.
  pm().closeUnlockView();
  engine->frame();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_EQ(camera(), "CarCamera");
}

// Goes through the real button, so the click handler is covered as well as the view.
TEST_F(FormsPlacementTest, RidesButtonOpensTheShowroomWhoseCameraOrbitsOnRightDrag) {
  ASSERT_TRUE(enterLevel());
  sp::SceneObject* rides = nullptr;
  // The parent is checked too, so that only the button in the robot's group is taken.
  for (sp::Button* b : engine->findObjectsOfType<sp::Button>())
    if (b->object().name() == "RidesButton" && b->object().parent()->name() == "RobotControls")
      rides = &b->object();
  ASSERT_NE(rides, nullptr) << "the robot's controls hold the button";
  ASSERT_TRUE(rides->getComponent<sp::Button>()->click());
  engine->frame();
  EXPECT_EQ(camera(), "InGameUICamera");
  sp::SceneObject* cam = engine->findObject("InGameUICamera");
  sp::SceneObject* stand = engine->findObject("UnlockShowroom");
  ASSERT_TRUE(cam && stand);
  const Vec3 centre = stand->transform().position();
  const Vec3 before = cam->transform().position();
  // Dragging with the second button turns the camera round the stand at its distance.
  sp::Input& in = sp::Input::of(*engine);
  // The button stays down for the whole loop; ten frames of 4 make a drag of 40 to the side.
  in.pointerDownAt(sp::Vec2(640.f, 360.f), 1);
  for (int i = 0; i < 10; ++i) {
    in.addMouseDelta(4.f, 0.f);
    engine->frame();
  }
  const Vec3 after = cam->transform().position();
  // Both checks are needed: the camera has clearly moved, and its distance from the stand is
  // unchanged, so it circled and did not slide or zoom.
  EXPECT_GT(glm::length(after - before), 1.f);
  EXPECT_NEAR(glm::length(after - centre), glm::length(before - centre), 1e-3f);
  pm().closeUnlockView();
  engine->frame();
  EXPECT_EQ(camera(), "CarCamera");
}

TEST_F(FormsPlacementTest, TheHideoutsWarningLampPulses) {
  ASSERT_TRUE(enterLevel());
  sp::SceneObject* lamp = engine->findObject("WarningLamp");
  ASSERT_NE(lamp, nullptr);
  auto* light = lamp->getComponent<sp::Light>();
  ASSERT_NE(light, nullptr);
  // Starting from extremes makes the first frame set both values.
  float lo = 1e9f, hi = -1e9f;
  // 120 frames are two seconds at 60 frames a second, in which the lamp must dip below 0.5 and
  // rise above 2.
  for (int i = 0; i < 120; ++i) {
    engine->frame();
    lo = std::min(lo, light->intensity);
    hi = std::max(hi, light->intensity);
  }
  EXPECT_LT(lo, 0.5f);
  EXPECT_GT(hi, 2.f);
}

TEST_F(FormsPlacementTest, DoubleRewardOnlyWhileItsOfferIsShown) {
  ASSERT_TRUE(enterLevel());
  LocalGameManager& lgm = *LocalGameManager::instance();
  sp::Text& coins = *lgm.newUI.completecoinstext;
  sp::SceneObject& offer = lgm.newUI.DoubleReward->object();
  // A marker text shows whether the reward was written at all, whatever the amount.
  coins.setText("unchanged");
  offer.setActive(false);
  pm().OncompleteRewardVideo();
  EXPECT_EQ(coins.text(), "unchanged");
  // Shown on the level-complete screen: granted once, and the offer goes.
  for (sp::SceneObject* o = &offer; o; o = o->parent()) o->setActive(true);
  pm().OncompleteRewardVideo();
  EXPECT_NE(coins.text(), "unchanged");
  EXPECT_FALSE(offer.activeSelf());
  // The marker is put back so that a second grant would be seen.
  coins.setText("unchanged");
  pm().OncompleteRewardVideo();
  EXPECT_EQ(coins.text(), "unchanged");
}

}  // namespace
}  // namespace sptest

namespace sptest {
namespace {

// The window's keys reach the form buttons through data/controls.json: every button of the
// forms' groups is some key's widget, and every held button's input is some key's action.
TEST_F(FormsPlacementTest, EveryFormButtonHasAKey) {
  ASSERT_TRUE(enterLevel());
  auto text = sp::files::readText(sp::files::join(sourceDataDir(), "controls.json"));
  ASSERT_TRUE(text);
  auto controls = nlohmann::json::parse(*text);
  std::set<std::string> widgets, actions;
  for (const auto& b : controls["buttons"]) {
    if (!b["keys"].empty()) actions.insert(b["action"].get<std::string>());
    for (const auto& w : b["widgets"]) widgets.insert(w.get<std::string>());
  }
  sp::SceneObject* groups =
      engine->findObject("GameplayCanvas", true)->findDescendant("GamePlayPanel/Controls");
  ASSERT_NE(groups, nullptr);
  int checked = 0;
  for (const char* g : {"RobotControls", "CarControls", "FlyControls", "BikeControls"}) {
    sp::SceneObject* group = groups->findChild(g);
    ASSERT_NE(group, nullptr) << g;
    for (sp::FireButton* held : group->getComponentsInChildren<sp::FireButton>(true))
      if (!held->buttonName.empty()) {
        EXPECT_TRUE(actions.count(held->buttonName)) << held->buttonName;
        ++checked;
      }
  }
  const char* formButtons[] = {"RobotButton",      "FlyButton",       "TransformButton",
                               "NosButton",        "RadioButton",     "CarButton",
                               "BikeButton",       "LandButton",      "openWingsButton",
                               "closeWingsButton", "FlyingFireButton"};
  for (const char* name : formButtons) {
    EXPECT_TRUE(widgets.count(name)) << name << " has no key";
    bool placed = false;
    for (const char* g : {"RobotControls", "CarControls", "FlyControls", "BikeControls"})
      placed = placed || groups->findChild(g)->findChild(name);
    EXPECT_TRUE(placed) << name << " is in no form's group";
    ++checked;
  }
  EXPECT_EQ(checked, 15);
}

}  // namespace
}  // namespace sptest
