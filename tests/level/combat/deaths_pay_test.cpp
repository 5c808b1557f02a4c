// Every enemy pays its death in a real level: the legacy soldier's own death runs (the base
// death: its kill, its coins, then the body), a chase's getaway car blows up into a wreck worth 200
// points, and neither frees a spawn slot of the robots.
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "combat/enemies/humanoid_ai.h"
#include "level/level_fixture.h"
#include "scenes/gameplay/combat_enemies.h"

namespace leveltest {
namespace {

class DeathsPay : public LevelTest {};

TEST_F(DeathsPay, ALegacySoldiersOwnDeathRunsItsKillAndCoinsComeAndTheBodyGoesAfter) {
  loadLevel(1, 0);
  CombatTuning tuning;
  tuning.soldierDamage = 3;
  auto& holder = engine->createObject("Troopers");
  scenes::gameplay::addSoldier(holder, sp::Vec3(30.f, 0.f, 30.f), 0.f, true, tuning);
  runFrames(2);
  auto* soldier = engine->findObjectOfType<LegacyEnemyAi>();
  ASSERT_NE(soldier, nullptr);
  auto* body = soldier->getComponent<CutMeshOnDeath>();
  ASSERT_NE(body, nullptr);
  const int kills = lgm->totalEnemiesKilled;
  const int slots = lgm->gameSettings.spawnedEnemiesCount;
  // Each hit costs it its own damage value whatever the round: 100 / 3 → 34 hits.
  int hits = 0;
  for (; hits < 100 && !soldier->isDead; ++hits) {
    engine->sendNamed(soldier->object(), "TakeDamage", 10.f);
    EXPECT_EQ(body->meshCutted, soldier->currentHealth <= 0)
        << "the body went before the soldier died";
  }
  ASSERT_TRUE(soldier->isDead);
  EXPECT_GT(hits, 10) << "half its health does not kill it";
  EXPECT_TRUE(body->meshCutted);
  EXPECT_EQ(lgm->totalEnemiesKilled, kills + 1);
  runSeconds(0.5);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, slots) << "a soldier holds no robot slot";
}

TEST_F(DeathsPay, TheGetawayCarWrecksForTwoHundredPointsOnceItsHealthIsGone) {
  loadLevel(1, 0, R"("mission": "Chase1")");
  auto* car = engine->findObject("GetawayCar", true);
  ASSERT_NE(car, nullptr);
  car->setActive(true);
  runFrames(2);
  auto* health = car->getComponent<EnemyCarHealthSystem>();
  ASSERT_NE(health, nullptr);
  ASSERT_NE(car->getComponent<CarDestructionScript>(), nullptr);
  const int score = lgm->collectedScore;
  // One round does not wreck it: the health system decides, a float hit wears it too.
  engine->sendNamed(*car, "TakeDamage", 12);
  engine->sendNamed(*car, "TakeDamage", 12.f);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(lgm->collectedScore, score);
  for (int hit = 0; hit < 60 && car->activeSelf(); ++hit) engine->sendNamed(*car, "TakeDamage", 12);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(lgm->collectedScore, score + CarDestructionScript::kScore);
  EXPECT_NE(engine->findObject("WreckedCar(Clone)"), nullptr) << "no wreck left";
  // Shown again (as a chase car is by its rota), it is whole and pays again.
  car->setActive(true);
  runFrames(2);
  EXPECT_EQ(health->currentHealth, health->totalHealth);
  for (int hit = 0; hit < 60 && car->activeSelf(); ++hit) engine->sendNamed(*car, "TakeDamage", 12);
  EXPECT_EQ(lgm->collectedScore, score + 2 * CarDestructionScript::kScore);
}

}  // namespace
}  // namespace leveltest
