/*
 * Runs a creature AI in small generated scenes and checks its state, its movement and the damage
 * that reaches a target. Each test calls makeCreature, which loads the ground, an optional target
 * tagged Player and one creature, then builds the navigation mesh. The test then advances the
 * engine by frames or game seconds, often moving the player in between to provoke a change of
 * state. Results are read from the creature and from Victim, which logs the TakeDamage messages it
 * receives. Anything that shapes the scene, withAgent included, has to be set before makeCreature
 * runs.
 */
#include <gtest/gtest.h>

#include "packages_fixture.h"

namespace {

using sp::Vec3;

// A stand-in target that counts the attacks it takes.
class Victim : public sp::Component {
  SP_COMPONENT(Victim)
 public:
  // Subscribed in the constructor, so the target listens as soon as the component exists.
  Victim() { onMessage<int>("TakeDamage", &Victim::take); }
  void take(int d) {
    // The time of each hit is kept as well as the damage, so that a test can measure the gap
    // between two attacks.
    hits.push_back(engine().time().time());
    damage += d;
  }
  std::vector<double> hits;
  int damage = 0;
};

class CreatureTest : public sptest::PackagesTest {
 protected:
  // Loads the scene, builds the navigation mesh and returns the creature. The setup callback runs
  // inside the loader, after the component is added but before the mesh is built, so it can change
  // settings and also add walls that the mesh has to respect. The default target stands 60 m from
  // the origin, far enough that a creature placed there with default settings keeps wandering.
  sp::CreatureAI& makeCreature(const Vec3& at, std::function<void(sp::CreatureAI&)> setup = {},
                               bool withTarget = true,
                               const Vec3& targetAt = Vec3(0.f, 0.f, 60.f)) {
    // A local copy, because [=] captures this and not the member's value.
    bool agent = withAgent;
    loadTestScene([=](sp::Scene& s) {
      sptest::addGround(s, 120.f);
      if (withTarget) {
        sp::SceneObject& p = s.createObject("Player");
        p.setTag("Player");
        p.transform().setPosition(targetAt);
        p.addComponent<Victim>();
      }
      sp::SceneObject& c = s.createObject("Creature");
      c.transform().setPosition(at);
      c.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
      sp::addRigidbody(c, 1.f, sp::BodyType::Kinematic);
      // The agent gets the same radius as the capsule above, so that paths keep the body clear of
      // walls.
      if (agent) c.addComponent<sp::NavAgent>().radius = 0.4f;
      auto& ai = c.addComponent<sp::CreatureAI>();
      if (setup) setup(ai);
    });
    // The walkable mesh comes from the scene's static ground.
    EXPECT_TRUE(sp::Navigation::of(*engine).buildFromScene());
    return *engine->findObjectOfType<sp::CreatureAI>();
  }
  bool withAgent = true;
  sp::Transform& player() { return engine->findObject("Player")->transform(); }
  Victim& victim() { return *engine->findObjectOfType<Victim>(); }
};

TEST_F(CreatureTest, WandersAroundHomeWhileNothingIsNear) {
  auto& ai = makeCreature(Vec3(0.f), {}, true, Vec3(0.f, 0.f, 100.f));
  std::vector<Vec3> spots;
  // These 1800 frames give 15 sampled spots, one every 120 frames, while the state is checked on
  // every frame.
  for (int i = 0; i < 30 * 60; ++i) {
    engine->frame();
    EXPECT_EQ(ai.state(), sp::CreatureState::Wander);
    if (i % 120 == 0) spots.push_back(ai.transform().position());
  }
  // The sum of straight legs between samples can only fall short of the distance really walked, so
  // passing the lower bound on it is solid evidence of movement.
  float moved = 0.f, farthest = 0.f;
  for (std::size_t i = 1; i < spots.size(); ++i)
    moved += sp::math::distance(spots[i], spots[i - 1]);
  // The creature was placed at the origin, so the flat length of a spot is its distance from where
  // it started. Height is left out.
  for (auto& p : spots) farthest = std::max(farthest, sp::math::length(Vec3(p.x, 0.f, p.z)));
  EXPECT_GT(moved, 10.f) << "it walks about";
  EXPECT_LE(farthest, ai.wanderRadius + 0.5f) << "and stays inside its wander radius";
}

TEST_F(CreatureTest, ChasesATargetThatComesNearAndAttacksAtItsInterval) {
  auto& ai = makeCreature(Vec3(0.f), [](sp::CreatureAI& a) {
    a.waitBetweenAttacks = 1.5f;
    a.attackDamage = 7;
  });
  engine->runGameSeconds(2.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Wander) << "the target is 60 m away";
  // Moving the target from 60 m to 14 m is the only change made here, so the switch from Wander to
  // Chase must come from its distance.
  player().setPosition(Vec3(0.f, 0.f, 14.f));
  engine->runGameSeconds(1.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Chase);
  double start = engine->time().time();
  // The time limit turns a creature that never arrives into a failed check below instead of an
  // endless loop.
  while (ai.state() != sp::CreatureState::Attack && engine->time().time() - start < 10.0)
    engine->frame();
  ASSERT_EQ(ai.state(), sp::CreatureState::Attack);
  EXPECT_LE(sp::math::distance(ai.transform().position(), player().position()),
            ai.attackRange + 0.1f);
  engine->runGameSeconds(6.0);
  auto& hits = victim().hits;
  // Six seconds at one attack per 1.5 s leave room for at least four hits. The check also keeps
  // the gap loop from passing on an empty list.
  ASSERT_GE(hits.size(), 4u);
  // The tolerance of 0.02 s is slightly more than one frame at 60 frames per second, since an
  // attack can only happen on a frame.
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.5, 0.02);
  EXPECT_EQ(victim().damage, 7 * static_cast<int>(hits.size()));
  EXPECT_EQ(ai.attacksMade(), static_cast<int>(hits.size()));
  // It faces what it attacks.
  Vec3 to = sp::math::normalize(player().position() - ai.transform().position());
  // A dot product above 0.9 means the creature looks within about 26 degrees of the target.
  EXPECT_GT(sp::math::dot(ai.transform().forward(), to), 0.9f);
}

TEST_F(CreatureTest, ChasesAroundAWallOnTheNavigationMesh) {
  auto& ai = makeCreature(
      Vec3(0.f),
      [](sp::CreatureAI& a) {
        // The wall is added from setup so that it exists when the navigation mesh is built. It
        // covers x from -8 to 8 and z from 4.5 to 5.5, squarely between the creature at z 0 and
        // the target at z 11.
        sptest::addBox(a.object().scene(), "Wall", Vec3(0.f, 1.5f, 5.f), Vec3(16.f, 3.f, 1.f));
      },
      true, Vec3(0.f, 0.f, 11.f));
  float widest = 0.f;
  double start = engine->time().time();
  while (ai.state() != sp::CreatureState::Attack && engine->time().time() - start < 15.0) {
    engine->frame();
    widest = std::max(widest, std::abs(ai.transform().position().x));
    // This runs on every frame, because a look at the final position alone could not tell a detour
    // from a walk through the wall.
    ASSERT_FALSE(std::abs(ai.transform().position().z - 5.f) < 0.5f &&
                 std::abs(ai.transform().position().x) < 8.f)
        << "it walked through the wall";
  }
  EXPECT_EQ(ai.state(), sp::CreatureState::Attack);
  EXPECT_GT(widest, 8.f) << "its path went round the end of the wall";
  EXPECT_FALSE(victim().hits.empty());
}

TEST_F(CreatureTest, ACautiousCreatureLeavesAPasserByAloneUntilItIsHit) {
  auto& ai = makeCreature(
      Vec3(0.f), [](sp::CreatureAI& a) { a.behaviour = sp::CreatureBehaviour::Cautious; }, true,
      Vec3(0.f, 0.f, 8.f));
  // At 8 m the target is nearer than the 14 m that sets off a chase in the test above, so it is
  // the Cautious setting that keeps this creature wandering.
  engine->runGameSeconds(2.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Wander);
  EXPECT_TRUE(victim().hits.empty());
  // Passing the player as the source gives the creature somebody to turn on.
  ai.applyDamage(5, &player());
  engine->runGameSeconds(4.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Attack);
  EXPECT_FALSE(victim().hits.empty());
}

TEST_F(CreatureTest, ACowardFleesFromANearTargetAndAfterAHit) {
  auto& ai =
      makeCreature(Vec3(0.f), [](sp::CreatureAI& a) { a.confidence = sp::Confidence::Coward; });
  engine->runGameSeconds(1.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Wander);
  player().setPosition(Vec3(0.f, 0.f, 6.f));
  // The wait is short so that the first distance is taken early in the flight and the next two
  // seconds can show the gain.
  engine->runGameSeconds(0.2);
  EXPECT_EQ(ai.state(), sp::CreatureState::Flee);
  float before = sp::math::distance(ai.transform().position(), player().position());
  engine->runGameSeconds(2.0);
  float after = sp::math::distance(ai.transform().position(), player().position());
  // Gaining 5 m in 2 s means moving away at more than 2.5 m/s on average.
  EXPECT_GT(after, before + 5.f);
  EXPECT_TRUE(victim().hits.empty()) << "a coward never attacks";

  // Far away again, it calms down, until a hit sends it running.
  player().setPosition(Vec3(300.f, 0.f, 300.f));
  engine->runGameSeconds(6.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Wander);
  // No attacker is named and the player is over 400 m away, so the hit alone has to start the
  // flight.
  ai.applyDamage(1, nullptr);
  engine->runGameSeconds(0.1);
  EXPECT_EQ(ai.state(), sp::CreatureState::Flee);
}

TEST_F(CreatureTest, DiesAtZeroHealthOnceAndTellsItsListeners) {
  auto& ai =
      makeCreature(Vec3(0.f), [](sp::CreatureAI& a) { a.currentHealth = a.startHealth = 30; });
  std::vector<int> damaged;
  int deaths = 0;
  ai.onDamaged.add([&](int d, sp::Transform* by) {
    damaged.push_back(d);
    EXPECT_EQ(by, &player());
  });
  ai.onDeath.add([&] { ++deaths; });
  ai.applyDamage(10, &player());
  EXPECT_FALSE(ai.isDead());
  EXPECT_EQ(ai.currentTarget.get(), &player()) << "a brave creature turns on its attacker";
  ai.applyDamage(25, &player());
  EXPECT_TRUE(ai.isDead());
  EXPECT_EQ(ai.state(), sp::CreatureState::Dead);
  // The second hit would take health to -5, but it is held at 0.
  EXPECT_EQ(ai.currentHealth, 0);
  // A hit on a dead creature has no effect: neither listener hears it, so the list stays at two
  // entries and the death count at one.
  ai.applyDamage(10, &player());
  EXPECT_EQ(damaged, (std::vector<int>{10, 25}));
  EXPECT_EQ(deaths, 1);
  Vec3 p = ai.transform().position();
  // The player is put 2 m away to offer the dead creature an easy target.
  player().setPosition(p + Vec3(0.f, 0.f, 2.f));
  // Up to half a metre of drift is accepted while the agent comes to rest; after that the body may
  // move less than 1 cm.
  engine->runGameSeconds(0.5);
  Vec3 settled = ai.transform().position();
  EXPECT_LT(sp::math::distance(settled, p), 0.5f) << "its agent stops";
  engine->runGameSeconds(2.0);
  EXPECT_TRUE(victim().hits.empty()) << "the dead do not attack";
  EXPECT_LT(sp::math::distance(ai.transform().position(), settled), 0.01f);
}

TEST_F(CreatureTest, ATurretWithoutAnAgentStaysPutAttacksAndStillDies) {
  withAgent = false;
  auto& ai = makeCreature(
      Vec3(0.f),
      [](sp::CreatureAI& a) {
        // With no agent and this switched off the creature holds its position, so the target at 20
        // m has to lie inside the attack range of 30 m.
        a.moveWithoutAgent = false;
        a.attackRange = 30.f;
        a.detectRange = 40.f;
        a.waitBetweenAttacks = 1.f;
      },
      true, Vec3(0.f, 0.f, 20.f));
  engine->runGameSeconds(3.0);
  EXPECT_TRUE(sp::math::approx(ai.transform().position(), Vec3(0.f)));
  EXPECT_EQ(ai.state(), sp::CreatureState::Attack);
  // Three seconds at one attack per second give three hits, with the first coming soon after the
  // start and not after a full interval.
  EXPECT_EQ(victim().hits.size(), 3u);
  ai.applyDamage(100, nullptr);
  EXPECT_TRUE(ai.isDead());
}

TEST_F(CreatureTest, AFlyingCreatureClosesInAndCirclesItsTarget) {
  auto& ai = makeCreature(
      Vec3(0.f, 20.f, -40.f),
      [](sp::CreatureAI& a) {
        a.flying = true;
        a.detectRange = 80.f;
        a.runSpeed = 12.f;
        a.orbitRadius = 10.f;
        // The attack range is shorter than the orbit radius of 10 m, yet hits are expected below:
        // a flying creature attacks while it circles and does not have to come within this range.
        a.attackRange = 4.f;
        a.flyHeight = 5.f;
      },
      true, Vec3(0.f, 0.f, 0.f));
  engine->runGameSeconds(8.0);
  EXPECT_EQ(ai.state(), sp::CreatureState::Attack);
  std::vector<Vec3> ring;
  for (int i = 0; i < 6; ++i) {
    engine->runGameSeconds(0.5);
    ring.push_back(ai.transform().position());
    // The target is at the origin, so the flat length is the orbit radius, and height is checked
    // on its own against flyHeight.
    Vec3 flat(ring.back().x, 0.f, ring.back().z);
    EXPECT_NEAR(sp::math::length(flat), 10.f, 2.f);
    EXPECT_NEAR(ring.back().y, 5.f, 1.5f);
  }
  EXPECT_GT(sp::math::distance(ring.front(), ring.back()), 3.f) << "it keeps circling";
  EXPECT_FALSE(victim().hits.empty());
}

}  // namespace
