// The shipped projectiles against the shipped enemies in the real engine loop: which receiver
// a round reaches, once, and what it costs; the heavy projectile's damage and blast.
#include <gtest/gtest.h>

#include "city/people/civilian_ai_controller.h"
#include "city/scenery/destroyable_static_object.h"
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/humanoid_ai.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "forms/health/player_projectile_damage.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/combat_enemies.h"
#include "scenes/models/weapon_mounts.h"
#include "test_support.h"

namespace {

using sp::Vec3;
namespace gameplay = scenes::gameplay;

// Distance along +z from the gun to the targets. The minigun tests allow 0.5 seconds after the
// shot, so a round has to cover roughly 24 units per second to arrive in time.
constexpr float kRange = 12.f;

// Each call to range loads a new scene with ground, gun and target, so damage from one case cannot
// reach the next.
class CombatHitsTest : public sptest::EngineTest {
 protected:
  // A launcher at (0, 1, 0) facing +z firing `shot`, and whatever `place` puts ahead of it.
  sp::WeaponLauncher& range(const sp::TemplateRef& shot,
                            std::function<void(sp::Scene&, sp::SceneObject&)> place) {
    loadTestScene([shot, place](sp::Scene& s) {
      sp::SceneObject& ground = s.createObject("Ground");
      // Two triangles form a 100 by 100 square at height 0. The corner order makes both normals
      // point up, the side on which the targets stand.
      ground.addComponent<sp::MeshCollider>(
          std::vector<Vec3>{
              {-50.f, 0.f, -50.f}, {-50.f, 0.f, 50.f}, {50.f, 0.f, 50.f}, {50.f, 0.f, -50.f}},
          std::vector<int>{0, 1, 2, 0, 2, 3});
      sp::SceneObject& gun = s.createObject("Gun");
      gun.transform().setPosition(Vec3(0.f, 1.f, 0.f));
      auto& l = gun.addComponent<sp::WeaponLauncher>();
      l.Missile = shot;
      // Longer than the firing tests run after a shot, so the single Shoot call accounts for the
      // damage measured.
      l.reloadTime = 10.f;
      sp::SceneObject& targets = s.createObject("Targets");
      place(s, targets);
    });
    // Lets the new scene run briefly before the caller takes its first readings or fires.
    engine->runGameSeconds(0.2);
    // The launcher belongs to the scene just loaded, so callers take a new reference from each
    // call.
    return *engine->findObjectOfType<sp::WeaponLauncher>();
  }
  const scenes::models::CombatTemplates& t() { return scenes::models::combatTemplates(); }
  CombatTuning tuning;
};

TEST_F(CombatHitsTest, AMinigunRoundReachesEachKindOfTargetOnceThroughItsOwnReceiver) {
  struct Case {
    const char* target;
    std::function<void(sp::Scene&, sp::SceneObject&, const CombatTuning&)> place;
    // Health before and after, read from the target.
    std::function<std::vector<float>(sp::Engine&)> health;
    std::vector<float> before, after;
  };
  auto cutMesh = [](sp::Engine& e, const char* name) {
    return e.findObject(name, true) ? e.findObject(name, true)->getComponent<CutMeshOnDeath>()
                                    : nullptr;
  };
  auto explosions = std::make_shared<std::vector<int>>();
  const Case cases[] = {
      {"robot",
       [](sp::Scene& s, sp::SceneObject&, const CombatTuning&) {
         sp::SceneObject& r = s.createObject("Robot");
         r.setTag("Player");
         r.transform().setPosition(Vec3(0.f, 0.f, kRange));
         sp::addCharacter(r).readInput = false;
       },
       [](sp::Engine& e) {
         auto* c = e.findObjectOfType<sp::ThirdPersonCharacter>();
         return std::vector<float>{c->currentHealth, float(c->hitReactions())};
       },
       {1000.f, 0.f},
       {990.f, 1.f}},
      {"dragon",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning& tu) {
         auto& d =
             sp::Engine::get().instantiate(gameplay::dragonTemplates(tu)[0], Vec3(0.f, 1.f, kRange),
                                           sp::math::identity(), &parent);
         d.getComponent<sp::CreatureAI>()->setEnabled(false);  // hold still
         d.setName("Dragon");
       },
       [cutMesh](sp::Engine& e) {
         return std::vector<float>{
             cutMesh(e, "Dragon")->currentHealth,
             float(e.findObject("Dragon")->getComponent<sp::CreatureAI>()->currentHealth)};
       },
       {120.f, 120.f},
       {110.f, 120.f}},
      {"exploding car",
       [explosions](sp::Scene&, sp::SceneObject& parent, const CombatTuning&) {
         sp::SceneObject& car = parent.createChild("EnemyCar");
         car.transform().setPosition(Vec3(0.f, 0.7f, kRange));
         car.addComponent<sp::BoxCollider>(Vec3(2.f, 1.4f, 4.4f));
         sp::addRigidbody(car, 1200.f, sp::BodyType::Kinematic);
         car.addComponent<CarDestructionScript>();
         explosions->clear();
         CarDestructionScript::CarExplodedEvent().add(
             [explosions](int score, EnemyType type) {
               explosions->push_back(type == EnemyType::CAR ? score : -1);
             },
             &car);
       },
       // Reports raised (their score, CAR) and whether the car is still in service: any
       // damage destroys it, so one round is one explosion worth 200.
       [explosions](sp::Engine& e) {
         std::vector<float> v{float(explosions->size())};
         for (int score : *explosions) v.push_back(float(score));
         v.push_back(e.findObject("EnemyCar") ? 1.f : 0.f);
         return v;
       },
       {0.f, 1.f},
       {1.f, 200.f, 0.f}},
      {"soldier",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning& tu) {
         gameplay::addSoldier(parent, Vec3(0.f, 0.f, kRange), 180.f, false, tu);
       },
       [cutMesh](sp::Engine& e) {
         return std::vector<float>{float(e.findObjectOfType<HumanoidAi>()->currentHealth),
                                   cutMesh(e, "Soldier")->currentHealth};
       },
       {100.f, 100.f},
       {90.f, 90.f}},
      {"legacy soldier",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning& tu) {
         gameplay::addSoldier(parent, Vec3(0.f, 0.f, kRange), 180.f, true, tu);
       },
       [cutMesh](sp::Engine& e) {
         return std::vector<float>{float(e.findObjectOfType<LegacyEnemyAi>()->currentHealth),
                                   cutMesh(e, "LegacySoldier")->currentHealth};
       },
       // Its own hit costs its own damage value (5); the death handler waits for the soldier's
       // own death (it would take the body away at half health, with no kill and no coins).
       {100.f, 100.f},
       {95.f, 100.f}},
      {"mech",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning& tu) {
         gameplay::addMechWalker(parent, Vec3(0.f, 0.f, kRange), 180.f, tu);
       },
       [cutMesh](sp::Engine& e) {
         return std::vector<float>{float(e.findObjectOfType<MechEnemyAi>()->health.currentHealth),
                                   cutMesh(e, "MechWalker")->currentHealth};
       },
       {300.f, 300.f},
       {290.f, 290.f}},
      {"civilian",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning&) {
         sp::SceneObject& c = parent.createChild("Civilian");
         c.transform().setPosition(Vec3(0.f, 0.f, kRange));
         c.addComponent<sp::CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
         c.addComponent<CivilianAiController>();
       },
       [](sp::Engine& e) {
         return std::vector<float>{
             float(e.findObjectOfType<CivilianAiController>()->currentHealth)};
       },
       {100.f},
       {90.f}},
      {"scenery",
       [](sp::Scene&, sp::SceneObject& parent, const CombatTuning&) {
         sp::SceneObject& b = parent.createChild("Barrel");
         b.transform().setPosition(Vec3(0.f, 1.f, kRange));
         b.addComponent<sp::BoxCollider>(Vec3(1.f, 2.f, 1.f));
         sp::addRigidbody(b, 20.f, sp::BodyType::Kinematic);
         b.addComponent<DestroyableStaticObject>();
       },
       [](sp::Engine& e) {
         return std::vector<float>{float(e.findObjectOfType<DestroyableStaticObject>()->hits())};
       },
       {0.f},
       {1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const CombatTuning tu = tuning;
    auto& gun = range(t().minigunDefault,
                      [&c, tu](sp::Scene& s, sp::SceneObject& p) { c.place(s, p, tu); });
    EXPECT_EQ(c.health(*engine), c.before);
    int hitsBefore = WeaponHitCounts::of("minigun");
    ASSERT_TRUE(gun.Shoot());
    engine->runGameSeconds(0.5);
    EXPECT_EQ(c.health(*engine), c.after);
    EXPECT_EQ(engine->findObject("MinigunRound(Clone)"), nullptr) << "the round is spent";
    EXPECT_EQ(WeaponHitCounts::of("minigun"), hitsBefore + 1);
  }
}

// Both health counters go from 100 to 75, so the upgraded round reaches the same two receivers as
// the default one.
TEST_F(CombatHitsTest, TheUpgradedRoundCostsTwentyFive) {
  auto& gun = range(t().minigunUpgraded, [this](sp::Scene&, sp::SceneObject& p) {
    gameplay::addSoldier(p, Vec3(0.f, 0.f, kRange), 180.f, false, tuning);
  });
  ASSERT_TRUE(gun.Shoot());
  engine->runGameSeconds(0.5);
  EXPECT_EQ(engine->findObjectOfType<HumanoidAi>()->currentHealth, 75);
  EXPECT_EQ(engine->findObject("Soldier")->getComponent<CutMeshOnDeath>()->currentHealth, 75.f);
}

// Fires the same shot at a soldier and then at a plain wall, with two loose crates beside the
// target. Only the hit on the enemy may count as a blast and push the near crate.
TEST_F(CombatHitsTest, TheFireballDamagesAnEnemyByFortyAndBlastsLooseBodiesNearItOnly) {
  for (bool enemy : {true, false}) {
    SCOPED_TRACE(enemy ? "enemy" : "scenery");
    auto& gun = range(t().fireball, [this, enemy](sp::Scene&, sp::SceneObject& p) {
      if (enemy) {
        gameplay::addSoldier(p, Vec3(0.f, 0.f, kRange), 180.f, false, tuning);
      } else {
        sp::SceneObject& wall = p.createChild("Wall");
        wall.transform().setPosition(Vec3(0.f, 1.f, kRange));
        wall.addComponent<sp::BoxCollider>(Vec3(4.f, 2.f, 0.6f));
      }
      // Both crates stand 0.6 in front of the target's centre. The near one, 0.5 wide at x = 1.2,
      // begins at 0.95, so it is clear of the shot yet inside the 2 m blast; the far one at 4.5 is
      // outside it.
      for (auto [name, x] : {std::pair{"NearCrate", 1.2f}, std::pair{"FarCrate", 4.5f}}) {
        sp::SceneObject& b = p.createChild(name);
        b.transform().setPosition(Vec3(x, 0.5f, kRange - 0.6f));
        b.addComponent<sp::BoxCollider>(Vec3(0.5f));
        sp::addRigidbody(b, 1.f, sp::BodyType::Dynamic);
      }
    });
    engine->runGameSeconds(0.5);  // the crates settle
    // Read after the settling time, because the crates start at 0.5 and drop to rest at 0.25; that
    // fall would otherwise count as movement.
    Vec3 near0 = engine->findObject("NearCrate", true)->transform().position();
    Vec3 far0 = engine->findObject("FarCrate", true)->transform().position();
    int blasts = WeaponHitCounts::of("fireball");
    ASSERT_TRUE(gun.Shoot());
    engine->runGameSeconds(1.0);
    float nearMoved =
        sp::math::distance(engine->findObject("NearCrate", true)->transform().position(), near0);
    float farMoved =
        sp::math::distance(engine->findObject("FarCrate", true)->transform().position(), far0);
    EXPECT_LT(farMoved, 0.05f) << "beyond the 2 m blast";
    EXPECT_EQ(engine->findObject("Fireball(Clone)"), nullptr) << "it stopped at what it entered";
    // The fireball takes 40 from the death handler's 100, while the AI's own counter stays full,
    // unlike with a minigun round, which lowers both.
    if (enemy) {
      EXPECT_EQ(engine->findObject("Soldier", true)->getComponent<CutMeshOnDeath>()->currentHealth,
                60.f);
      EXPECT_EQ(engine->findObjectOfType<HumanoidAi>(true)->currentHealth, 100)
          << "only the death handler";
      EXPECT_GT(nearMoved, 0.3f) << "pushed by the blast";
      EXPECT_EQ(WeaponHitCounts::of("fireball"), blasts + 1);
    } else {
      EXPECT_LT(nearMoved, 0.05f) << "scenery: no blast";
      EXPECT_EQ(WeaponHitCounts::of("fireball"), blasts);
    }
  }
}

}  // namespace

namespace {

// Starts a dragon away from a hovering player and checks that it has come closer and attacked
// after six seconds.
TEST_F(CombatHitsTest, ADragonFliesAtTheFlyingPlayerAndBreathesFireAtIt) {
  loadTestScene([this](sp::Scene& s) {
    sp::SceneObject& jet = s.createObject("Jet");
    jet.setTag("Player");
    jet.transform().setPosition(Vec3(0.f, 20.f, 0.f));
    jet.addComponent<sp::BoxCollider>(Vec3(2.f, 1.f, 4.f));
    // A kinematic body does not fall, so the jet stays at height 20 and the distances below can
    // use a fixed point.
    sp::addRigidbody(jet, 30.f, sp::BodyType::Kinematic);
    engine->instantiate(gameplay::dragonTemplates(tuning)[1], Vec3(40.f, 30.f, 40.f),
                        sp::math::identity());
  });
  sp::SceneObject* dragon = engine->findObject("GreenDragon(Clone)");
  ASSERT_NE(dragon, nullptr);
  // From (40, 30, 40) to (0, 20, 0) is the square root of 3300, about 57.4, so the dragon has to
  // end nearer than about 47.4.
  float start = sp::math::distance(dragon->transform().position(), Vec3(0.f, 20.f, 0.f));
  engine->runGameSeconds(6.0);
  auto* creature = dragon->getComponent<sp::CreatureAI>();
  float now = sp::math::distance(dragon->transform().position(), Vec3(0.f, 20.f, 0.f));
  // The creature's state is printed on failure, to show what it was doing instead of approaching.
  EXPECT_LT(now, start - 10.f) << sp::creatureStateName(creature->state());
  EXPECT_GT(creature->attacksMade(), 0);
}

}  // namespace
