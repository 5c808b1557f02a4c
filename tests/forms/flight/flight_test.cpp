// The flight model, its wings, chase camera and fire control, on real bodies in the engine loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/weapons/fly_player_shooter.h"
#include "forms/flight/disable_animator_after_wings_open.h"
#include "forms/flight/flight_system.h"
#include "forms/flight/flight_view.h"
#include "platform/anim/animator.h"
#include "platform/gfx/camera.h"
#include "platform/input/input.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"
#include "scenes/models/flying_vehicle_model.h"
#include "test_support.h"

namespace {

using sp::Vec3;

class FlightTest : public sptest::EngineTest {
 protected:
  // A flying vehicle 100 m up, level, nose along +z, with no gravity.
  FlightSystem& makeFlyer(float frameDt = 1.f / 60.f) {
    sp::EngineConfig cfg;
    cfg.frameDt = frameDt;
    makeEngine(cfg);
    FlightSystem* fs = nullptr;
    loadTestScene([&](sp::Scene& s) {
      sp::SceneObject& o = s.createObject("FlyingCar");
      o.transform().setPosition(Vec3(0.f, 100.f, 0.f));
      o.addComponent<sp::BoxCollider>(Vec3(1.8f, 0.8f, 4.2f));
      sp::addRigidbody(o, 1.f).setUseGravity(false);
      fs = &o.addComponent<FlightSystem>();
    });
    return *fs;
  }
  void stick(float h, float v) {
    sp::Input::of(*engine).setAxis("PlaneHorizontal", h);
    sp::Input::of(*engine).setAxis("PlaneVertical", v);
  }
  sp::Rigidbody& body(FlightSystem& fs) { return *fs.getComponent<sp::Rigidbody>(); }
};

TEST_F(FlightTest, CentredStickLetsTheSpeedDieAwayWhileTheVehicleKeepsItsNose) {
  // One physics step per frame, so the decay per step is exact.
  FlightSystem& fs = makeFlyer(0.02f);
  stick(0.f, 0.f);
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(fs.Speed, 0.f);
  EXPECT_EQ(body(fs).mass(), 30.f) << "mass from Mess at start";
  float before = fs.MoveSpeed;
  engine->runFrames(50);
  // Each step keeps 1 - 0.02 of the speed.
  EXPECT_NEAR(fs.MoveSpeed, before * std::pow(0.98f, 50.f), 0.05f);
  Vec3 v = body(fs).velocity();
  EXPECT_GT(v.z, 0.f);
  EXPECT_NEAR(v.x, 0.f, 1e-3f);
  EXPECT_NEAR(v.y, 0.f, 1e-3f);
}

TEST_F(FlightTest, FullForwardStickClosesASixthOfTheGapToSpeedMaxEachFrame) {
  FlightSystem& fs = makeFlyer();
  fs.settingSpeed = 5.f;
  stick(0.f, 1.f);
  // The first 1/60 s frame runs no physics step, only the frame's update.
  engine->runFrames(1);
  EXPECT_NEAR(fs.MoveSpeed, 10.f + (60.f - 10.f) * 10.f / 60.f, 1e-3f);
  EXPECT_FLOAT_EQ(fs.Speed, 5.f);
  engine->runGameSeconds(3.0);
  // The frame pulls toward 60, the steps toward Speed (5): it settles between.
  EXPECT_GT(fs.MoveSpeed, 45.f);
  EXPECT_LT(fs.MoveSpeed, 60.f);
}

TEST_F(FlightTest, FullRightStickRollsTowardThreeDegreesPerStepAndTurnsRight) {
  FlightSystem& fs = makeFlyer();
  stick(1.f, 0.f);
  engine->runGameSeconds(10.0);
  EXPECT_NEAR(fs.roll, 3.f, 1e-3f);
  EXPECT_FLOAT_EQ(fs.axis.x, 1.f);
  sp::Transform& t = fs.transform();
  EXPECT_GT(std::abs(t.right().y), 0.05f) << "banked";
}

TEST_F(FlightTest, ForwardStickLowersTheNose) {
  struct Row {
    float v;
    bool noseUp;
  };
  for (Row row : {Row{1.f, false}, Row{-1.f, true}}) {
    FlightSystem& fs = makeFlyer();
    stick(0.f, row.v);
    engine->runGameSeconds(0.5);
    EXPECT_GT(fs.pitch * row.v, 0.f) << "pitch rate is with the stick";
    float noseY = fs.transform().forward().y;
    if (row.noseUp)
      EXPECT_GT(noseY, 0.05f) << "v " << row.v;
    else
      EXPECT_LT(noseY, -0.05f) << "v " << row.v;
  }
}

TEST_F(FlightTest, WingsWaitHalfASecondToOpenAndSwitchTheirAnimatorOffAtTheEnd) {
  makeEngine();
  FlightSystem* fs = nullptr;
  scenes::FlyingVehicleModel m;
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& o = s.createObject("FlyingCar");
    m = scenes::buildFlyingVehicleModel(o, 0);
    m.wings->addComponent<DisableAnimatorAfterWingsOpen>();
    m.wings->setActive(false);
    fs = &o.addComponent<FlightSystem>();
    fs->wings = m.wings;
  });
  engine->runFrames(1);
  fs->OpenWings(true);
  engine->runGameSeconds(0.45);
  EXPECT_FALSE(m.wings->activeSelf());
  engine->runGameSeconds(0.1);
  ASSERT_TRUE(m.wings->activeSelf());
  EXPECT_TRUE(m.wingAnimator->enabled());
  EXPECT_EQ(m.wingAnimator->currentState().name, "OpenWings");
  engine->runGameSeconds(scenes::kWingClip + 0.05);
  EXPECT_FALSE(m.wingAnimator->enabled()) << "the clip's end switched it off";

  // Closing does not wait.
  fs->OpenWings(false);
  EXPECT_TRUE(m.wingAnimator->enabled());
  EXPECT_EQ(m.wingAnimator->currentState().name, "CloseWings");
}

TEST_F(FlightTest, SwitchCamerasCyclesAndASingleCameraStaysOn) {
  makeEngine();
  FlightView* view = nullptr;
  sp::Camera* cams[3] = {};
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& c0 = s.createObject("FlightCamera");
    cams[0] = &c0.addComponent<sp::Camera>();
    view = &c0.addComponent<FlightView>();
  });
  engine->runFrames(1);
  ASSERT_EQ(view->Cameras.size(), 1u) << "the view lists itself";
  view->SwitchCameras();
  EXPECT_TRUE(cams[0]->enabled());
  EXPECT_EQ(view->indexCamera, 0);

  for (int i = 1; i < 3; ++i) {
    sp::SceneObject& c = engine->createObject("Cam" + std::to_string(i));
    cams[i] = &c.addComponent<sp::Camera>();
    view->AddCamera(c);
  }
  for (int expected : {1, 2, 0, 1}) {
    view->SwitchCameras();
    EXPECT_EQ(view->indexCamera, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cams[i]->enabled(), i == expected) << "camera " << i;
  }
  // With every camera off, the view turns itself back on.
  for (sp::Camera* c : cams) c->setEnabled(false);
  engine->runFrames(1);
  EXPECT_TRUE(cams[0]->enabled());
}

// Moves its object along +z at a steady speed.
class Cruise : public sp::Component {
  SP_COMPONENT(Cruise)
 public:
  float speed = 15.f;
  void onPhysicsStep() override {
    transform().setPosition(transform().position() + Vec3(0.f, 0.f, speed * 0.02f));
  }
};

TEST_F(FlightTest, ChaseCameraSettlesBehindAndAboveInLevelFlight) {
  // Hovering, the camera sits at its offset: 10 behind and 5 above. Cruising, it trails by the
  // gap at which its catch-up (a step moves s × gap × 0.5 of the gap) matches the vehicle's
  // step: gap² = speed × 0.02 / 0.01.
  for (float speed : {0.f, 15.f}) {
    makeEngine();
    sp::SceneObject* target = nullptr;
    FlightView* view = nullptr;
    loadTestScene([&](sp::Scene& s) {
      target = &s.createObject("FlyingCar");
      target->transform().setPosition(Vec3(0.f, 50.f, 0.f));
      target->addComponent<Cruise>().speed = speed;
      sp::SceneObject& cam = s.createObject("FlightCamera");
      cam.transform().setPosition(Vec3(30.f, 20.f, -40.f));
      cam.addComponent<sp::Camera>();
      view = &cam.addComponent<FlightView>();
      view->Target = target;
    });
    engine->runGameSeconds(20.0);
    Vec3 rel = view->transform().position() - target->transform().position();
    float lag = std::sqrt(speed * 2.f);
    EXPECT_NEAR(rel.x, 0.f, 0.1f) << "speed " << speed;
    EXPECT_NEAR(rel.y, 5.f, 0.2f) << "speed " << speed;
    EXPECT_NEAR(rel.z, -10.f - lag, 0.5f) << "speed " << speed;
    // It looks 10 units ahead of the vehicle.
    Vec3 ahead = target->transform().position() + Vec3(0.f, 0.f, 10.f);
    Vec3 look = glm::normalize(ahead - view->transform().position());
    EXPECT_GT(glm::dot(view->transform().forward(), look), 0.999f) << "speed " << speed;
  }
}

TEST_F(FlightTest, TheChaseCameraKeepsTheHorizonWhateverTheVehiclesPitchAndRoll) {
  // The horizon stays inside a 60-degree view, below the title bar, while the camera pitches
  // less than 23 degrees; above the vehicle with the world's up, it never shows it upside down.
  const struct {
    const char* name;
    Vec3 euler;  // pitch (nose down positive), yaw, roll
  } poses[] = {{"nose straight up", {-85.f, 30.f, 0.f}},
               {"nose straight down", {85.f, 0.f, 0.f}},
               {"climbing", {-45.f, 90.f, 0.f}},
               {"rolled over", {0.f, -60.f, 180.f}},
               {"on its back, climbing", {-40.f, 0.f, 180.f}}};
  for (const auto& pose : poses) {
    SCOPED_TRACE(pose.name);
    makeEngine();
    sp::SceneObject* target = nullptr;
    FlightView* view = nullptr;
    loadTestScene([&](sp::Scene& s) {
      target = &s.createObject("FlyingCar");
      target->transform().setPosition(Vec3(0.f, 60.f, 0.f));
      target->transform().setEulerAngles(pose.euler);
      sp::SceneObject& cam = s.createObject("FlightCamera");
      cam.transform().setPosition(Vec3(0.f, 65.f, -10.f));
      cam.addComponent<sp::Camera>();
      view = &cam.addComponent<FlightView>();
      view->Target = target;
    });
    for (int i = 0; i < 10 * 50; ++i) {
      engine->frame();
      const sp::Transform& c = view->transform();
      const float pitch = std::asin(std::clamp(c.forward().y, -1.f, 1.f)) * sp::math::kRadToDeg;
      ASSERT_LT(std::abs(pitch), 23.f) << "the horizon left the view at frame " << i;
      ASSERT_GT(c.up().y, 0.85f) << "the view turned over at frame " << i;
    }
    EXPECT_GT(view->transform().position().y, target->transform().position().y + 2.f)
        << "the camera stays above the vehicle";
  }
}

TEST_F(FlightTest, ShooterFiresTheHeldWeaponEveryFrameUntilReleasedOrDisabled) {
  makeEngine();
  FlyPlayerShooter* shooter = nullptr;
  sp::WeaponLauncher* launchers[2] = {};
  loadTestScene([&](sp::Scene& s) {
    sp::SceneObject& o = s.createObject("FlyingCar");
    for (int i = 0; i < 2; ++i) {
      sp::SceneObject& l = o.createChild("Launcher" + std::to_string(i));
      launchers[i] = &l.addComponent<sp::WeaponLauncher>();
      launchers[i]->Missile = sp::makeProjectileTemplate("Shot", {});
      launchers[i]->reloadTime = 0.f;
    }
    o.addComponent<sp::MultiWeaponLauncher>();
    shooter = &o.addComponent<FlyPlayerShooter>();
  });
  engine->runFrames(1);
  shooter->StartShooting(1);
  engine->runFrames(10);
  EXPECT_EQ(launchers[0]->shotsFired(), 0);
  EXPECT_EQ(launchers[1]->shotsFired(), 10);
  shooter->StopShooting();
  engine->runFrames(5);
  EXPECT_EQ(launchers[1]->shotsFired(), 10);
  shooter->StartShooting(0);
  engine->runFrames(3);
  shooter->setEnabled(false);
  shooter->setEnabled(true);
  engine->runFrames(5);
  EXPECT_EQ(launchers[0]->shotsFired(), 3) << "disabling stops the fire";
}

}  // namespace
