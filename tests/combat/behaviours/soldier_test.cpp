#include <gtest/gtest.h>

#include "combat/enemies/humanoid_ai.h"
#include "enemies_fixture.h"
#include "platform/anim/animator_controller.h"

namespace {

using sp::Vec3;

TEST(SoldierRules, TheFirstRuleThatHoldsPicksMoveAttackOrStop) {
  // detect 20, attack 10, stopping distance 2.
  struct Case {
    float d;
    bool detect, hit;
    SoldierAction want;
  };
  using A = SoldierAction;
  const Case cases[] = {
      {15.f, true, false, A::Move},     // in detect range, beyond attack range
      {15.f, false, false, A::Move},    // not seen: walks closer
      {5.f, false, false, A::Move},     // inside attack range but not seen: walks on
      {5.f, true, false, A::Attack},    // close and seen
      {1.5f, false, false, A::Attack},  // at the stopping distance, seen or not
      {25.f, true, true, A::Attack},    // beyond detect range but hit (follows on hit)
      {25.f, true, false, A::Stop},     // beyond detect range
      {20.f, true, false, A::Stop},     // exactly at the detect distance
      {10.f, true, false, A::Stop},     // exactly at the attack distance, seen
      {2.f, true, false, A::Attack},    // exactly the stopping distance
  };
  for (const Case& c : cases)
    EXPECT_EQ(soldierActionName(chooseSoldierAction(c.d, 20.f, 10.f, 2.f, c.detect, c.hit)),
              std::string(soldierActionName(c.want)))
        << "d=" << c.d << " detect=" << c.detect << " hit=" << c.hit;
}

TEST(SoldierRules, ClampAngleShiftsAcrossZero) {
  struct Case {
    float angle, min, max, want;
  };
  for (Case c : {Case{350.f, -20.f, 20.f, -10.f}, Case{30.f, -20.f, 20.f, 20.f},
                 Case{-30.f, -20.f, 20.f, -20.f}, Case{5.f, 10.f, 80.f, 10.f},
                 Case{45.f, 10.f, 80.f, 45.f}, Case{200.f, -20.f, 20.f, -20.f}})
    EXPECT_NEAR(HumanoidAi::ClampAngle(c.angle, c.min, c.max), c.want, 1e-3f)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

class SoldierTest : public sptest::EngineTest {
 protected:
  // A soldier at the origin and the robot `distance` ahead; `wall` puts a wall between them.
  template <class Ai>
  Ai& make(float distance, bool wall = false) {
    loadTestScene([=](sp::Scene& s) {
      sptest::addWalkableGround(s, 80.f);
      if (wall) {
        sp::SceneObject& w = s.createObject("Wall");
        w.transform().setPosition(Vec3(0.f, 2.f, distance * 0.5f));
        w.addComponent<sp::BoxCollider>(Vec3(40.f, 4.f, 0.5f));
      }
      sp::SceneObject& robot = s.createObject("Robot");
      robot.setTag("Player");
      robot.transform().setPosition(Vec3(0.f, 0.f, distance));
      sp::addCharacter(robot).readInput = false;
      sp::SceneObject& soldier = s.createObject("Soldier");
      soldier.setTag("Enemy");
      soldier.transform().setPosition(Vec3(3.f, 0.f, 0.f));
      soldier.addComponent<sp::CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
      auto& agent = soldier.addComponent<sp::NavAgent>();
      agent.radius = 0.4f;
      agent.stoppingDistance = 2.f;
      if constexpr (std::is_same_v<Ai, HumanoidAi>) {
        auto c = std::make_shared<sp::AnimatorController>();
        for (const char* p : {"idle", "walk", "shoot", "dead"})
          c->addParameter(p, sp::AnimatorParameterType::Bool);
        c->addState("Idle", sp::AnimationClip{"Idle", 1.f, true, {}});
        soldier.addComponent<sp::Animator>().setController(c);
      } else {
        sptest::addEnemyClips(soldier);
      }
      auto& ai = soldier.addComponent<Ai>();
      ai.detectDistance = 20.f;
      ai.attackDistance = 10.f;
      ai.damage = 5;
      ai.fireRate = 0.5f;
      ai.totalHealth = 30;
      sp::SceneObject& head = soldier.createChild("Head");
      head.transform().setLocalPosition(Vec3(0.f, 1.6f, 0.f));
      ai.head = &head.transform();
      sp::SceneObject& muzzle = soldier.createChild("Muzzle");
      muzzle.transform().setLocalPosition(Vec3(0.2f, 1.3f, 0.6f));
      ai.bulletSpwnPoint.push_back(&muzzle.transform());
      ai.muzzleFlash.push_back(&muzzle.transform());
      ai.target = &robot.transform();
    });
    sp::Navigation::of(*engine).buildFromScene();
    return *engine->findObjectOfType<Ai>();
  }
  sp::ThirdPersonCharacter& robot() {
    return *engine->findObjectOfType<sp::ThirdPersonCharacter>();
  }
};

TEST_F(SoldierTest, TheLineTestRunsFirstAfterTwoSecondsThenEverySecond) {
  auto& s = make<HumanoidAi>(8.f);
  engine->runGameSeconds(1.95);
  EXPECT_EQ(s.lineChecks(), 0);
  EXPECT_FALSE(s.detect);
  EXPECT_EQ(s.animatorStae, "walk") << "not seen yet: walks closer";
  engine->runGameSeconds(0.1);
  EXPECT_EQ(s.lineChecks(), 1);
  EXPECT_TRUE(s.detect) << "the robot is in sight";
  engine->runGameSeconds(3.0);
  EXPECT_EQ(s.lineChecks(), 4);
  EXPECT_EQ(s.animatorStae, "shoot");
  EXPECT_TRUE(s.animMechanim->getBool("shoot"));
  EXPECT_FALSE(s.animMechanim->getBool("walk"));
  EXPECT_GT(s.lineTests(), 0) << "and shoots";
}

TEST_F(SoldierTest, AWallBlocksSightAndWithoutATargetTheLineTestIsSkipped) {
  auto& s = make<HumanoidAi>(8.f, true);
  engine->runGameSeconds(2.1);
  EXPECT_EQ(s.lineChecks(), 1);
  EXPECT_FALSE(s.detect) << "the wall was hit, not the robot";
  s.target = nullptr;
  engine->findObject("Robot")->setActive(false);
  engine->runGameSeconds(2.0);
  EXPECT_EQ(s.lineChecks(), 1) << "no target: no test";
}

TEST_F(SoldierTest, ASoldierThatSeesTheRobotHitsItOncePerTwoFireRates) {
  auto& s = make<HumanoidAi>(6.f);
  auto& r = robot();
  float before = r.currentHealth;
  engine->runGameSeconds(2.05);
  ASSERT_TRUE(s.detect);
  int tests = s.lineTests();
  engine->runGameSeconds(4.0);
  int fired = s.lineTests() - tests;
  EXPECT_GE(fired, 3);
  EXPECT_LE(fired, 5) << "at most one burst per 2 x fireRate";
  EXPECT_NEAR(before - r.currentHealth, 5.f * s.lineTests(), 0.01f) << "damage per line hit";
  EXPECT_EQ(r.hitReactions(), s.lineTests());
}

TEST_F(SoldierTest, HitsBleedAndKillPaysCoinsOnEveryCallButDiesOnce) {
  auto& s = make<HumanoidAi>(30.f);
  sp::SceneObject& at = engine->activeScene()->createObject("BloodPoint");
  s.bloodParticle = sp::makeTemplate("Blood", [](sp::SceneObject&) {});
  s.bloodParticlePosition = &at.transform();
  s.ifFollowOnHit = true;
  engine->runGameSeconds(0.5);
  EXPECT_EQ(s.animatorStae, "idle") << "the robot is out of range";
  sp::sendNamed(s.object(), "TakeDamage", 10);
  EXPECT_EQ(s.currentHealth, 20);
  EXPECT_NE(engine->findObject("Blood(Clone)"), nullptr) << "blood on a surviving hit";
  engine->runGameSeconds(0.2);
  EXPECT_EQ(s.animatorStae, "shoot") << "a hit soldier fights back at any range";
  int coins = engine->prefs().getInt("Coins");
  sp::sendNamed(s.object(), "TakeDamage", 20);
  EXPECT_TRUE(s.isDead);
  EXPECT_TRUE(s.animMechanim->getBool("dead"));
  sp::sendNamed(s.object(), "TakeDamage", 20);
  EXPECT_EQ(engine->prefs().getInt("Coins"), coins + 200) << "100 per call at or below 0";
  int blood = 0;
  for (auto& o : engine->activeScene()->roots()) blood += o->name() == "Blood(Clone)";
  EXPECT_EQ(blood, 1) << "no blood once dead";
  engine->runGameSeconds(2.9);
  EXPECT_TRUE(s.object().activeSelf());
  engine->runGameSeconds(0.2);
  EXPECT_FALSE(s.object().activeSelf()) << "inactive 3 s after death";
}

TEST_F(SoldierTest, HandsTakeTheirGoalsWhileAliveAndTheIkIsOn) {
  auto& s = make<HumanoidAi>(30.f);
  sp::SceneObject& l = s.object().createChild("LeftGrip");
  sp::SceneObject& r = s.object().createChild("RightGrip");
  l.transform().setLocalPosition(Vec3(-0.2f, 1.2f, 0.5f));
  r.transform().setLocalPosition(Vec3(0.2f, 1.2f, 0.2f));
  s.leftHandIk = &l.transform();
  s.rightHandIk = &r.transform();
  sp::Animator& a = *s.object().getComponent<sp::Animator>();
  struct Case {
    bool ik, left, right;
  };
  for (Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, true, true}}) {
    s.useIK = c.ik;
    s.useLeftIk = c.left;
    s.userightIk = c.right;
    engine->frame();
    EXPECT_EQ(a.getIKPositionWeight(sp::IKGoal::LeftHand), c.ik && c.left ? 1.f : 0.f);
    EXPECT_EQ(a.getIKPositionWeight(sp::IKGoal::RightHand), c.ik && c.right ? 1.f : 0.f);
    if (c.ik && c.left)
      EXPECT_TRUE(
          sp::math::approx(a.getIKPosition(sp::IKGoal::LeftHand), l.transform().position(), 1e-3f));
  }
}

TEST_F(SoldierTest, TheLegacySoldierPlaysClipsTestsEveryFrameAndPaysNoCoins) {
  auto& s = make<LegacyEnemyAi>(8.f);
  engine->frame();
  EXPECT_TRUE(s.detect) << "its line test runs every frame";
  engine->runGameSeconds(1.0);
  EXPECT_EQ(s.animatorStae, "shoot");
  EXPECT_EQ(s.animLegacy->currentClip(), "shootRocket");
  int coins = engine->prefs().getInt("Coins");
  sp::sendNamed(s.object(), "TakeDamage", 999);  // the value is ignored
  EXPECT_EQ(s.currentHealth, 25);
  sp::sendNamed(s.object(), "TakeDamage");
  EXPECT_EQ(s.currentHealth, 20);
  for (int i = 0; i < 4; ++i) sp::sendNamed(s.object(), "TakeDamage", 1.f);
  EXPECT_TRUE(s.isDead);
  EXPECT_EQ(s.animLegacy->currentClip(), "death");
  EXPECT_EQ(engine->prefs().getInt("Coins"), coins);

  auto& away = make<LegacyEnemyAi>(15.f);
  engine->runGameSeconds(0.5);
  EXPECT_EQ(away.animLegacy->currentClip(), "walk") << "inside detect range, beyond attack range";
  engine->findObject("Robot")->transform().setPosition(Vec3(0.f, 0.f, 40.f));
  engine->runGameSeconds(0.5);
  EXPECT_EQ(away.animLegacy->currentClip(), "idle");
  EXPECT_EQ(away.animatorStae, "idle");
}

}  // namespace
