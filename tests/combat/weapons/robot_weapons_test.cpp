#include <gtest/gtest.h>

#include "forms/robot/robot_aim.h"
#include "forms/robot/robot_throw.h"
#include "weapons_fixture.h"

namespace {

using sp::Vec3;

class RobotWeaponsTest : public sptest::EngineTest {
 public:
  // The robot: character, animator, weapon controller with shoulder barrels and a thrown
  // fireball, equip points as named children, the input lock and its overlay.
  void makeRobot(bool withRightBarrel = true) {
    loadTestScene([withRightBarrel](sp::Scene& s) {
      sptest::addFlatGround(s);
      sp::SceneObject& overlay = s.createObject("ThrowOverlay");
      overlay.setActive(false);
      sp::SceneObject& robot = s.createObject("Robot");
      robot.setTag("Player");
      auto& character = sp::addCharacter(robot);
      character.readInput = false;
      robot.addComponent<sp::Animator>().setController(sptest::robotController());
      auto shot = sp::makeProjectileTemplate("Tracer", {});
      auto& w = robot.addComponent<CustomWeaponController>();
      w.isCarWeapon = false;
      w.bullets.push_back(&sptest::addBarrel(robot, "GunL", shot));
      auto& right = sptest::addBarrel(robot, "GunR", shot);
      if (withRightBarrel) w.bullets.push_back(&right);
      w.fireball = &sptest::addBarrel(robot, "Thrower", shot, 0.5f);
      auto& points = robot.addComponent<PlayerWeaponEquipPoints>();
      const char* names[] = {"LeftShoulderPoint", "RightShoulderPoint", "LauncherPoint"};
      const Vec3 at[] = {{-0.6f, 1.6f, 0.f}, {0.6f, 1.6f, 0.f}, {0.4f, 1.1f, 0.4f}};
      sp::Transform* pts[3];
      for (int i = 0; i < 3; ++i) {
        sp::SceneObject& p = robot.createChild(names[i]);
        p.transform().setLocalPosition(at[i]);
        p.transform().setLocalRotation(sp::math::fromEuler(0.f, 10.f * (i + 1), 0.f));
        pts[i] = &p.transform();
      }
      points.leftShoulderEquipPoint = pts[0];
      points.rightShoulderEquipPoint = pts[1];
      points.launcherEquipPoint = pts[2];
      auto& lock = robot.addComponent<DisableRobotMovementDuringFireballThrow>();
      lock.m_RobotInput = &character;
      lock.overlayImage = &overlay;
    });
    robot = engine->findObject("Robot");
    weapons = robot->getComponent<CustomWeaponController>();
    character = robot->getComponent<sp::ThirdPersonCharacter>();
    overlay = engine->findObject("ThrowOverlay", true);
    auto* lock = robot->getComponent<DisableRobotMovementDuringFireballThrow>();
    lock->eventDuringFireballShooting.add([this] { during++; });
    lock->eventAfterFireabllShooting.add([this] { after++; });
    CustomWeaponController::ShootingFireballEvent().add([this](bool on) {
      events.push_back(on);
      if (on) lockedWhileOn = lockedWhileOn && character->movementLocked() && overlay->activeSelf();
    });
    engine->runGameSeconds(0.5);
  }
  sp::SceneObject* robot = nullptr;
  CustomWeaponController* weapons = nullptr;
  sp::ThirdPersonCharacter* character = nullptr;
  sp::SceneObject* overlay = nullptr;
  std::vector<bool> events;
  bool lockedWhileOn = true;
  int during = 0, after = 0;
};

TEST_F(RobotWeaponsTest, TheThrowPlaysItsStateShootsOnceAndLocksTheInputMeanwhile) {
  makeRobot();
  weapons->ThrowFireball();
  EXPECT_TRUE(weapons->m_Animator->currentState().isName("ThrowFireball"));
  EXPECT_TRUE(character->movementLocked());
  EXPECT_TRUE(overlay->activeSelf());
  engine->runGameSeconds(0.3);
  EXPECT_EQ(weapons->fireball->shotsFired(), 0) << "the clip shoots at 0.4 s";
  EXPECT_TRUE(weapons->throwingFireBalls);
  engine->runGameSeconds(0.3);
  EXPECT_EQ(weapons->fireball->shotsFired(), 1);
  EXPECT_TRUE(character->movementLocked());
  engine->runGameSeconds(0.6);
  EXPECT_EQ(weapons->fireball->shotsFired(), 1) << "ShootDuringAnimation fires once";
  EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(lockedWhileOn);
  EXPECT_FALSE(weapons->throwingFireBalls);
  EXPECT_FALSE(character->movementLocked());
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(during, 2);
  EXPECT_EQ(after, 1);
}

TEST_F(RobotWeaponsTest, AnInterruptedThrowLeavesTheInputUnlocked) {
  struct Case {
    const char* what;
    std::function<void(RobotWeaponsTest&)> interrupt;
  };
  const Case cases[] = {
      {"hit reaction", [](RobotWeaponsTest& t) { t.weapons->m_Animator->setTrigger("Hit"); }},
      {"jump", [](RobotWeaponsTest& t) { t.weapons->m_Animator->setTrigger("Jump"); }},
      {"transformed away", [](RobotWeaponsTest& t) { t.robot->setActive(false); }},
      {"controller off", [](RobotWeaponsTest& t) { t.weapons->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    makeRobot();
    weapons->ThrowFireball();
    engine->runGameSeconds(0.2);
    ASSERT_TRUE(character->movementLocked());
    c.interrupt(*this);
    engine->runGameSeconds(0.2);
    EXPECT_FALSE(weapons->throwingFireBalls);
    EXPECT_FALSE(character->movementLocked());
    EXPECT_FALSE(overlay->activeSelf());
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back());
    EXPECT_EQ(weapons->fireball->shotsFired(), 0) << "cut short before the release";
    if (robot->activeSelf() && weapons->enabled()) {
      character->setMoveInput(sp::Vec2(0.f, 1.f));
      Vec3 p = robot->transform().position();
      engine->runGameSeconds(0.5);
      EXPECT_GT(robot->transform().position().z - p.z, 0.5f) << "the robot walks again";
    }
  }
}

TEST_F(RobotWeaponsTest, EquipPointsHoldTheBarrelsWithNoOffsetAndSkipAMissingOne) {
  for (bool both : {true, false}) {
    SCOPED_TRACE(both ? "two barrels" : "left barrel only");
    makeRobot(both);
    const char* guns[] = {"GunL", "GunR", "Thrower"};
    const char* points[] = {"LeftShoulderPoint", "RightShoulderPoint", "LauncherPoint"};
    for (int i = 0; i < 3; ++i) {
      sp::SceneObject* gun = robot->findDescendant(guns[i]);
      if (!both && i == 1) {
        EXPECT_EQ(gun->parent(), robot) << "a launcher not in the list stays put";
        continue;
      }
      ASSERT_NE(gun->parent(), nullptr);
      EXPECT_EQ(gun->parent()->name(), points[i]);
      EXPECT_TRUE(sp::math::approx(gun->transform().localPosition(), Vec3(0.f)));
      EXPECT_NEAR(sp::math::angle(gun->transform().localRotation(), sp::math::identity()), 0.f,
                  1e-3f);
    }
  }
}

TEST_F(RobotWeaponsTest, TheAimTurnTakesTheCameraHeadingAndKeepsPitchAndRoll) {
  makeRobot();
  sp::SceneObject& cam = engine->activeScene()->createObject("RobotCamera");
  cam.transform().setEulerAngles(Vec3(25.f, 130.f, 5.f));
  sp::SceneObject& body = engine->activeScene()->createObject("Body");
  body.transform().setEulerAngles(Vec3(10.f, 20.f, 7.f));
  auto& aim = body.addComponent<RotateRobotTowardsAimPoint>();
  aim.robotCamera = &cam.transform();
  aim.robotTransform = &body.transform();
  aim.RotateTowardsAimPoint();
  Vec3 e = body.transform().eulerAngles();
  EXPECT_NEAR(e.x, 10.f, 0.05f);
  EXPECT_NEAR(e.y, 130.f, 0.05f);
  EXPECT_NEAR(e.z, 7.f, 0.05f);
}

TEST_F(RobotWeaponsTest, ShootingButtonsTakeTouchesOnlyOnTheGround) {
  makeRobot();
  sp::SceneObject& hud = engine->activeScene()->createObject("Hud");
  auto& fire = hud.createChild("Fire").addComponent<sp::Image>();
  auto& thr = hud.createChild("Throw").addComponent<sp::Image>();
  auto& guard = hud.addComponent<DisableShootingButtonsDuringJump>();
  guard.character = character;
  guard.shootingButtons = {&fire, &thr};
  engine->runFrames(3);
  ASSERT_TRUE(character->isGrounded());
  EXPECT_TRUE(fire.raycastTarget && thr.raycastTarget);
  character->Jump();
  bool offInAir = false;
  for (int i = 0; i < 30; ++i) {
    engine->frame();
    if (!character->isGrounded()) offInAir = !fire.raycastTarget && !thr.raycastTarget;
  }
  EXPECT_TRUE(offInAir);
  engine->runGameSeconds(2.0);
  ASSERT_TRUE(character->isGrounded());
  EXPECT_TRUE(fire.raycastTarget && thr.raycastTarget) << "back on the ground";
}

}  // namespace

namespace {

TEST_F(RobotWeaponsTest, ARobotWithoutAThrowStateEndsTheThrowAtOnceAndSaysSo) {
  makeRobot();
  auto c = std::make_shared<sp::AnimatorController>();
  c->addState("Move", sp::AnimationClip{"Move", 1.f, true, {}});
  weapons->m_Animator->setController(c);
  weapons->ThrowFireball();
  EXPECT_FALSE(weapons->throwingFireBalls);
  EXPECT_FALSE(character->movementLocked());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no \"ThrowFireball\" state"));
}

}  // namespace
