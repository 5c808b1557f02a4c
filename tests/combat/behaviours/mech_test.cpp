#include <gtest/gtest.h>

#include <cmath>

#include "combat/enemies/mech_enemy_ai.h"
#include "enemies_fixture.h"

namespace {

using sp::Vec3;
using Ai = MechEnemyAi;

class MechTest : public sptest::EngineTest {
 protected:
  // A mech (or turret) at the origin facing -x, the player `distance` ahead along +z.
  MechEnemyAi& make(Ai::ModelType model, Ai::AiType ai, Ai::CurrentPlayer player, float distance,
                    bool withTarget = true, float playerHeight = 0.f) {
    loadTestScene([=](sp::Scene& s) {
      sptest::addWalkableGround(s, 80.f);
      sp::SceneObject& p = s.createObject("Player");
      p.setTag("Player");
      p.transform().setPosition(Vec3(0.f, playerHeight, distance));
      sp::SceneObject& m = s.createObject("Mech");
      m.transform().setRotation(sp::math::fromEuler(0.f, -90.f, 0.f));
      if (model == Ai::ModelType::mech) {
        auto& agent = m.addComponent<sp::NavAgent>();
        agent.radius = 0.8f;
        agent.speed = 3.f;
      }
      auto& mech = m.addComponent<MechEnemyAi>();
      mech.anim = &sptest::addEnemyClips(m);
      mech.modelType = model;
      mech.aiType = ai;
      mech.player = player;
      mech.attackDistance = 10.f;
      mech.detectDiastance = 40.f;
      mech.mechTypeProp.distanceToDetect = 120.f;
      if (withTarget) mech.target = &p.transform();
      sp::SceneObject& flash = m.createChild("MuzzleFlash");
      flash.setActive(false);
      mech.muzzleFlash = &flash;
      mech.bullet = sp::makeTemplate("MechShell", [](sp::SceneObject&) {});
      for (float x : {-1.f, 1.f}) {
        sp::SceneObject& sp = m.createChild("Spawn");
        sp.transform().setLocalPosition(Vec3(x, 2.f, 1.f));
        mech.spawnPoints.push_back(&sp.transform());
      }
    });
    sp::Navigation::of(*engine).buildFromScene();
    return *engine->findObjectOfType<MechEnemyAi>();
  }
  int shells() {
    int n = 0;
    for (auto& r : engine->activeScene()->roots())
      if (r->name() == "MechShell(Clone)") ++n;
    return n;
  }
};

TEST_F(MechTest, EachModelAndAiTypeMovesShootsAndTurnsAsItsRuleSays) {
  struct Case {
    const char* what;
    Ai::ModelType model;
    Ai::AiType ai;
    Ai::CurrentPlayer player;
    float distance;
    bool moves, shoots, turns;
    const char* clip;
  };
  using M = Ai::ModelType;
  using T = Ai::AiType;
  using P = Ai::CurrentPlayer;
  const Case cases[] = {
      {"way point mech ignores its target", M::mech, T::WayPoint, P::robot, 5.f, false, false,
       false, "idle"},
      {"follower in detect range walks", M::mech, T::FollowPlayer, P::robot, 25.f, true, false,
       false, "walk"},
      {"follower in attack range shoots without turning", M::mech, T::FollowPlayer, P::robot, 5.f,
       false, true, false, "shootCanon"},
      {"follower beyond detect range stays", M::mech, T::FollowPlayer, P::robot, 60.f, false, false,
       false, "idle"},
      {"stationary shoots without turning", M::mech, T::Stationary, P::robot, 5.f, false, true,
       false, "shootCanon"},
      {"jet follower turns and shoots", M::mech, T::FollowPlayer, P::jet, 5.f, false, true, true,
       "shootCanon"},
      {"jet follower out of range only turns", M::mech, T::FollowPlayer, P::jet, 25.f, false, false,
       true, "idle"},
      {"turret within its detect distance aims and shoots", M::antiAircraft, T::Stationary, P::jet,
       100.f, false, true, true, "idle"},
      {"turret beyond it does nothing", M::antiAircraft, T::Stationary, P::jet, 150.f, false, false,
       false, "idle"},
      {"battleship does nothing", M::battleship, T::FollowPlayer, P::robot, 5.f, false, false,
       false, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& mech = make(c.model, c.ai, c.player, c.distance);
    Vec3 start = mech.transform().position();
    Vec3 forward = mech.transform().forward();
    engine->runGameSeconds(1.0);
    EXPECT_EQ(mech.shooting(), c.shoots);
    Vec3 delta = mech.transform().position() - start;
    float moved = std::hypot(delta.x, delta.z);
    if (c.moves)
      EXPECT_GT(moved, 1.f);
    else
      EXPECT_LT(moved, 0.05f);
    bool turned = sp::math::angle(mech.transform().forward(), forward) > 30.f;
    if (!c.moves) EXPECT_EQ(turned, c.turns);
    EXPECT_EQ(mech.anim->currentClip(), c.clip);
  }
}

TEST_F(MechTest, AMechFiresOneVolleyEveryTwoSecondsWithShellsAtItsSpawnPointsAtTheEnd) {
  auto& mech = make(Ai::ModelType::mech, Ai::AiType::Stationary, Ai::CurrentPlayer::robot, 5.f);
  engine->frame();
  EXPECT_TRUE(mech.shooting());
  EXPECT_TRUE(mech.muzzleFlash->activeSelf());
  engine->runGameSeconds(1.9);
  EXPECT_EQ(shells(), 0) << "the shells leave at the end of the flash";
  engine->runGameSeconds(0.2);
  EXPECT_EQ(shells(), 2);
  auto* shell = engine->findObject("MechShell(Clone)");
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(
      sp::math::approx(shell->transform().position(), mech.spawnPoints[0]->position(), 1e-3f));
  engine->runGameSeconds(3.9);
  EXPECT_EQ(mech.volleys(), 3) << "one every 2 s while the player stays in range";
  EXPECT_EQ(shells(), 4);
  engine->findObject("Player")->transform().setPosition(Vec3(0.f, 0.f, 30.f));
  engine->runGameSeconds(2.0);
  EXPECT_FALSE(mech.muzzleFlash->activeSelf());
  EXPECT_FALSE(mech.shooting());
  EXPECT_EQ(shells(), 6) << "the last volley still ends with its shells";
  EXPECT_EQ(mech.volleys(), 3);
}

TEST_F(MechTest, ATurretTracksItsTargetAndItsVolleysCreateNoShells) {
  auto& t = make(Ai::ModelType::antiAircraft, Ai::AiType::Stationary, Ai::CurrentPlayer::jet, 40.f,
                 true, 30.f);
  sp::Transform& player = engine->findObject("Player")->transform();
  for (int i = 0; i < 5; ++i) {
    player.setPosition(Vec3(20.f * (i - 2), 30.f, 40.f));
    engine->runGameSeconds(1.0);
    Vec3 want = sp::math::normalize(player.position() - t.transform().position());
    EXPECT_GT(sp::math::dot(t.transform().forward(), want), 0.999f) << "aimed on all axes";
  }
  EXPECT_GE(t.volleys(), 2);
  EXPECT_EQ(shells(), 0);
  EXPECT_EQ(t.navAgent(), nullptr);
}

TEST_F(MechTest, TakeDamageNeverKillsApplyDamageDoesAndTheDeadMechStops) {
  auto& mech = make(Ai::ModelType::mech, Ai::AiType::FollowPlayer, Ai::CurrentPlayer::robot, 25.f);
  mech.health = {100, 100};
  engine->runGameSeconds(0.5);
  ASSERT_EQ(mech.health.currentHealth, 100) << "full at start";
  mech.TakeDamage(150);
  EXPECT_EQ(mech.health.currentHealth, -50);
  EXPECT_TRUE(mech.isAlive);
  sp::sendNamed(mech.object(), "TakeDamage", 10);
  EXPECT_EQ(mech.health.currentHealth, -60);
  mech.ApplyDamage(10);
  EXPECT_TRUE(mech.isAlive) << "ApplyDamage does nothing once health is at or below 0";

  auto& fresh = make(Ai::ModelType::mech, Ai::AiType::FollowPlayer, Ai::CurrentPlayer::robot, 25.f);
  fresh.health = {30, 30};
  engine->runGameSeconds(0.5);
  sp::sendNamed(fresh.object(), "ApplyDamage", 20);
  EXPECT_TRUE(fresh.isAlive);
  sp::sendNamed(fresh.object(), "ApplyDamage", 20);
  EXPECT_FALSE(fresh.isAlive);
  EXPECT_EQ(fresh.target.get(), nullptr);
  EXPECT_TRUE(fresh.navAgent()->isStopped());
  EXPECT_EQ(fresh.anim->currentClip(), "death");
  engine->runGameSeconds(0.5);
  Vec3 at = fresh.transform().position();
  engine->runGameSeconds(1.0);
  EXPECT_LT(sp::math::distance(fresh.transform().position(), at), 0.1f);
  EXPECT_EQ(fresh.anim->currentClip(), "death") << "a dead mech's frame ends at once";
}

TEST_F(MechTest, DamageReachesACreatureOnTheSameObject) {
  auto& t = make(Ai::ModelType::antiAircraft, Ai::AiType::Stationary, Ai::CurrentPlayer::jet, 40.f);
  auto& creature = t.object().addComponent<sp::CreatureAI>();
  creature.currentHealth = 50;
  sp::sendNamed(t.object(), "TakeDamage", 20);
  sp::sendNamed(t.object(), "ApplyDamage", 5);
  EXPECT_EQ(creature.currentHealth, 25);
}

}  // namespace
