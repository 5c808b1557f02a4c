// Every transformation in the real level, one after another: how long it takes, what it
// announces and when, both managers' current player, the minimap icon, the control groups and
// the camera that draws at its start, middle and end.
#include <gtest/gtest.h>

#include "forms/health/player_health_bike.h"
#include "forms_fixture.h"
#include "platform/anim/animator.h"

namespace sptest {
namespace {

// One switch between forms with everything expected of it. The rows form a chain: each starts in
// the form the previous one ended in, so a row cannot be moved or dropped without checking its
// neighbours.
struct Row {
  const char* name;
  std::string from;
  std::function<void()> op;
  std::string to;
  double seconds;      // until the new form stands (a car: its controls on)
  std::string middle;  // camera drawing half way (instant rows: one frame after)
  // A null pointer means that the event must not be raised at all, and the time below is then
  // ignored.
  const char* toCar;   // TransformedToCarEvent's value, or none
  double toCarAt;      // seconds after the operation
  // The two managers keep their own current player and may differ: on the bike after flying, one
  // names the flying car and the other the bike.
  std::string pmCurrent, psmCurrent;
  std::string icon;  // the minimap icon's parent, "" for none
};

const char* kCamera[][2] = {{"robot", "RobotCamera"},
                            {"car", "CarCamera"},
                            {"flying", "FlightCamera"},
                            {"bike", "BikeCamera"},
                            {"transforming", "LevelCamera"}};
// An unknown form gives an empty name, which matches no camera and so fails the comparison.
std::string cameraOf(const std::string& form) {
  for (auto& c : kCamera)
    if (form == c[0]) return c[1];
  return "";
}

class TransformationsTest : public FormsLevelTest {};

// Runs the table in order within a single visit to the level, so leftovers of one switch would
// disturb the next.
TEST_F(TransformationsTest, EveryTransformationInTurn) {
  ASSERT_TRUE(enterLevel());
  const double frame = 1.0 / 60.0;
  // Wraps a member function for the table. The manager is looked up when the row runs, not when
  // the table is built.
  auto pmOp = [](void (PlayerManager::*fn)()) {
    return [fn] { (PlayerManager::instance()->*fn)(); };
  };
  auto psmOp = [](void (PlayerStateManager::*fn)()) {
    return [fn] { (PlayerStateManager::Instance()->*fn)(); };
  };
  // The flag tells where the bike form comes from: true from flying, false from the robot.
  auto toBike = [](bool fly) {
    return [fly] { PlayerStateManager::Instance()->TransFormToBike(fly); };
  };
  void (PlayerManager::*carWoVideo)() = &PlayerManager::TransformToCarWoVideo;
  void (PlayerStateManager::*flyFromBike)() = &PlayerStateManager::TransformToFlyBike;
  // The trailing 0 is the car index that enterLevel uses by default.
  const std::string R = "PoliceRobot", C = "PoliceCar0", F = "FlyingCar0", B = "PoliceBike";
  // Some expected values depend on earlier rows. The first robot-to-car row leaves the state
  // manager at the robot; the same switch after a flight leaves it at the flying car, because
  // TransforPlayer does not update it on the way to the car.
  std::vector<Row> rows = {
      {"instant robot to car", "robot", pmOp(&PlayerManager::TransforPlayer), "car", 0.0,
       "CarCamera", "true", 0.0, C, R, C},
      {"instant car to robot", "car", pmOp(&PlayerManager::TransforPlayer), "robot", 0.0,
       "RobotCamera", "false", 0.0, R, R, R},
      {"animated robot to car", "robot", pmOp(carWoVideo), "car", 5.18, "LevelCamera", "true", 5.18,
       C, R, C},
      {"animated car to robot", "car", pmOp(&PlayerManager::TransformToRobotWoVideo), "robot", 3.28,
       "LevelCamera", "false", 0.0, R, R, R},
      {"instant robot to car again", "robot", pmOp(&PlayerManager::TransforPlayer), "car", 0.0,
       "CarCamera", "true", 0.0, C, R, C},
      {"car to flying", "car", pmOp(&PlayerManager::TransformToFlyingCarWoVideo), "flying", 0.0,
       "FlightCamera", "true", 0.0, F, F, ""},
      {"flying to robot", "flying", psmOp(&PlayerStateManager::TransformToRobot), "robot", 1.38,
       "LevelCamera", nullptr, 0.0, R, F, R},
      {"instant robot to car before the next take-off", "robot",
       pmOp(&PlayerManager::TransforPlayer), "car", 0.0, "CarCamera", "true", 0.0, C, F, C},
      {"the next take-off announces itself", "car",
       pmOp(&PlayerManager::TransformToFlyingCarWoVideo), "flying", 0.0, "FlightCamera", "true",
       0.0, F, F, ""},
      {"flying to car (landing)", "flying", psmOp(&PlayerStateManager::TransformToNormalCar), "car",
       0.9, "FlightCamera", "true", 0.9, C, F, C},
      {"car to flying again", "car", pmOp(&PlayerManager::TransformToFlyingCarWoVideo), "flying",
       0.0, "FlightCamera", "true", 0.0, F, F, ""},
      {"flying to bike", "flying", toBike(true), "bike", 0.0, "BikeCamera", nullptr, 0.0, F, B, B},
      {"bike to flying", "bike", psmOp(flyFromBike), "flying", 0.0, "FlightCamera", nullptr, 0.0, F,
       F, ""},
      {"flying to bike again", "flying", toBike(true), "bike", 0.0, "BikeCamera", nullptr, 0.0, F,
       B, B},
      {"bike to robot", "bike", psmOp(&PlayerStateManager::TransformToPlayer), "robot", 0.0,
       "RobotCamera", nullptr, 0.0, R, R, R},
      {"robot to bike", "robot", toBike(false), "bike", 0.0, "BikeCamera", nullptr, 0.0, R, B, B},
      {"bike to robot again", "bike", psmOp(&PlayerStateManager::TransformToPlayer), "robot", 0.0,
       "RobotCamera", nullptr, 0.0, R, R, R},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Let the previous row's routines (the 0.1 s after a car, the 1.5 s take-off) finish.
    engine->runGameSeconds(1.6);
    // Stops the whole test, because no later row means anything from a wrong starting form.
    ASSERT_EQ(form(), row.from);
    // Cleared after the wait, so late events of the previous row are not counted for this one.
    heard.clear();
    int announcedBefore = activePlayerEvents;
    double t0 = now();
    row.op();
    // Only timed rows have a middle to look at. The landing's 0.9 seconds, for example, are
    // checked after one frame and again about 0.45 seconds later.
    if (row.seconds > 0.0) {
      engine->frame();
      // Only the landing keeps its form while it waits; the others show the transformation.
      EXPECT_EQ(form(), row.from == "flying" && row.to == "car" ? "flying" : "transforming")
          << "at the start";
      engine->runGameSeconds(row.seconds / 2.0);
      EXPECT_EQ(camera(), row.middle) << "half way";
    }
    double reached = runUntil(
        [&] {
          // The form can be reached before its controls are on, so for a car both are awaited;
          // that moment is what the 5.18 seconds measure.
          if (form() != row.to) return false;
          // A car form stands once its controls are on.
          if (row.to == "car") return pm().carstuff[0]->activeSelf();
          return true;
        },
        row.seconds + 1.0);
    ASSERT_GE(reached, 0.0) << "never became " << row.to;
    // Changes are seen only at frame ends, so one and a half frames, 25 milliseconds, are allowed.
    EXPECT_NEAR(reached - t0, row.seconds, 1.5 * frame) << "duration";
    if (row.seconds == 0.0) {
      engine->frame();
      EXPECT_EQ(camera(), row.middle) << "a frame later";
    }
    // Gives routines that run shortly after the switch time to finish before events are counted
    // and the final state is read.
    engine->runGameSeconds(0.2);
    EXPECT_EQ(camera(), cameraOf(row.to)) << "at the end";

    // Other announcements are recorded in the same list, so only entries beginning with "toCar"
    // count.
    int events = 0;
    for (const Heard& h : heard)
      if (h.what.rfind("toCar", 0) == 0) {
        ++events;
        if (row.toCar) {
          EXPECT_EQ(h.what, std::string("toCar ") + row.toCar);
          EXPECT_NEAR(h.time - t0, row.toCarAt, 1.5 * frame) << "event moment";
        }
      }
    // Fails for a missing event and for a repeated one.
    EXPECT_EQ(events, row.toCar ? 1 : 0) << "TransformedToCarEvent count";
    // Each change of form announces the new one once.
    EXPECT_EQ(activePlayerEvents - announcedBefore, 1) << "announcements";
    EXPECT_EQ(pm().currentPlayer->object().name(), row.pmCurrent);
    EXPECT_EQ(psm().currentPlayer->name(), row.psmCurrent);
    sp::SceneObject* icon = pm().minimapPlayer.get();
    ASSERT_NE(icon, nullptr);
    if (row.icon.empty()) {
      // The flying form has no icon of its own, so the icon must be detached and not left on the
      // hidden car.
      EXPECT_EQ(icon->parent(), nullptr) << "no parent while flying";
    } else {
      ASSERT_NE(icon->parent(), nullptr);
      EXPECT_EQ(icon->parent()->name(), row.icon);
      // The icon has to sit exactly on its new parent, with no offset kept from the old one.
      EXPECT_EQ(icon->transform().localPosition(), sp::Vec3(0.f));
      // A w of 1 or -1 is the same quaternion rotation, none at all, hence the absolute value.
      EXPECT_NEAR(std::abs(icon->transform().localRotation().w), 1.f, 1e-6f);
    }
    // Only the new form's group is on.
    auto on = [](const std::vector<sp::Ref<sp::SceneObject>>& g) { return g[0]->activeSelf(); };
    // The first object stands for its group. The robot's controls are known to both managers, and
    // both lists must agree.
    EXPECT_EQ(on(pm().carstuff), row.to == "car");
    EXPECT_EQ(on(pm().robotStuff), row.to == "robot");
    EXPECT_EQ(on(psm().robotControlData), row.to == "robot");
    EXPECT_EQ(on(psm().flyControlData), row.to == "flying");
    EXPECT_EQ(on(psm().bikeData), row.to == "bike");
    // Never a second form left flying.
    if (row.to != "flying") EXPECT_FALSE(psm().flyBike->activeSelf()) << "flying vehicle left on";
  }
}

}  // namespace
}  // namespace sptest

namespace sptest {
namespace {

// Covers three paths outside the table: showing the car where it stands, repairing its controls,
// and having no form.
TEST_F(TransformationsTest, CarWithoutPlacementReshownCarAndNoFormAtAll) {
  ASSERT_TRUE(enterLevel());
  sp::SceneObject& car = *pm().car;
  sp::SceneObject& robot = *pm().robot;
  car.transform().setPosition(sp::Vec3(40.f, 0.9f, 40.f));  // where the car was left
  // Forgets what entering the level announced, so exactly two entries are expected below.
  heard.clear();
  // Unlike the other ways into the car, this one neither places the car nor hides the robot; it
  // changes the controls, the current player and the icon.
  pm().TransformToCarDorrin();
  EXPECT_EQ(car.transform().position(), sp::Vec3(40.f, 0.9f, 40.f)) << "not moved";
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(robot.activeSelf()) << "the robot object is left as it was";
  EXPECT_FALSE(pm().robotStuff[0]->activeSelf());
  EXPECT_TRUE(pm().carstuff[0]->activeSelf());
  EXPECT_EQ(pm().currentPlayer->object().name(), "PoliceCar0");
  EXPECT_EQ(pm().minimapPlayer->parent(), &car);
  // Must stop on failure, since the second entry is read next.
  ASSERT_EQ(heard.size(), 2u);  // the car's announcement, then the event
  EXPECT_EQ(heard[1].what, "toCar true");

  // Switched off by hand so that the refresh has something to restore; it goes by the current
  // form, which stays the car.
  pm().carstuff[0]->setActive(false);
  pm().refreshCharacters();
  EXPECT_TRUE(pm().carstuff[0]->activeSelf());
  EXPECT_TRUE(car.activeSelf());
  EXPECT_EQ(pm().playerState, PlayerManager::Player::car);

  // Both managers are told, as each keeps a current player. With no form left, the level's own
  // camera draws.
  pm().DisableCurrentPlayer();
  psm().DisableCurrentPlayer();
  engine->frame();
  EXPECT_EQ(form(), "none");
  EXPECT_FALSE(pm().carstuff[0]->activeSelf());
  EXPECT_FALSE(pm().robotStuff[0]->activeSelf());
  EXPECT_EQ(camera(), "LevelCamera");
}

}  // namespace
}  // namespace sptest
