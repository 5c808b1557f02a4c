// The enemy base: damage and death of robots, mechs and dragons, removal far from the player,
// enemy-car health, the older Enemy base and the registry.
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "combat/enemies/enemy_container.h"
#include "level/manager/local_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/minimap.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace {

using sp::Vec3;

class EnemyBase : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    deadId = CutMeshOnDeath::EnemyDeadEvent().add([this](int s, EnemyType t) {
      scores.push_back(s);
      types.push_back(t);
    });
  }
  sp::SceneObject& enemy(sp::Scene& s, const char* name, const Vec3& at = Vec3(0.f)) {
    auto& o = s.createObject(name);
    o.setTag("Enemy");
    o.transform().setPosition(at);
    o.addComponent<sp::BoxCollider>(Vec3(1.f, 2.f, 1.f), Vec3(0.f, 1.f, 0.f));
    o.addComponent<sp::MinimapMarker>();
    return o;
  }
  int deadId = 0;
  std::vector<int> scores;
  std::vector<EnemyType> types;
};

TEST_F(EnemyBase, DamageByFlagsDecidesLifeDeathAndScore) {
  struct Case {
    const char* name;
    bool isMech, isDragon;
    RRAI_Type ai;
    int creatureHealth;  // -1: no creature
    float damage;
    bool dead;
    int score;
  };
  const Case cases[] = {
      {"plain robot dies on any hit", false, false, RRAI_Type::CREATURE, -1, 0.1f, true, 300},
      {"mech at 10 dies of 10", true, false, RRAI_Type::CREATURE, 10, 10.f, true, 300},
      {"mech at 10 lives through 9", true, false, RRAI_Type::CREATURE, 10, 9.f, false, 0},
      {"mech without a creature counts as 0", true, false, RRAI_Type::CREATURE, -1, 1.f, true, 300},
      {"dragon keeps its own health", false, true, RRAI_Type::CREATURE, -1, 100.f, false, 0},
      {"dragon dies at 0", false, true, RRAI_Type::CREATURE, -1, 150.f, true, 300},
      {"humanoid non-mech", false, false, RRAI_Type::HUMANOID, -1, 1.f, true, 300},
      {"humanoid mech scores 500", true, false, RRAI_Type::HUMANOID, -1, 1.f, true, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scores.clear();
    types.clear();
    CutMeshOnDeath* cm = nullptr;
    sp::CreatureAI* creature = nullptr;
    loadTestScene([&](sp::Scene& s) {
      auto& o = enemy(s, "Enemy");
      auto& body = o.createChild("Body");
      auto& cut = o.createChild("Cut");
      cut.setActive(false);
      if (c.creatureHealth >= 0) {
        creature = &o.addComponent<sp::CreatureAI>();
        creature->currentHealth = creature->startHealth = c.creatureHealth;
      }
      cm = &o.addComponent<CutMeshOnDeath>();
      cm->isMech = c.isMech;
      cm->isDragon = c.isDragon;
      cm->rrAIType = c.ai;
      cm->enemyType = c.isDragon ? EnemyType::DRAGON : EnemyType::ROBOT;
      cm->objectToDisable = &body;
      cm->objectToCut = &cut;
    });
    engine->frame();
    sp::SceneObject& o = cm->object();
    sp::SceneObject* cut = cm->objectToCut.get();
    engine->sendNamed(o, "TakeDamage", c.damage);
    EXPECT_EQ(cm->meshCutted, c.dead);
    EXPECT_EQ(scores.size(), c.dead ? 1u : 0u);
    if (c.dead) {
      EXPECT_EQ(scores[0], c.score);
      EXPECT_FALSE(cm->objectToDisable->activeSelf());
      EXPECT_TRUE(cut->activeSelf());
      EXPECT_EQ(cut->parent(), nullptr);
      EXPECT_TRUE(sp::MinimapMarker::of(o)->hidden());
      cm->TakeDamage(50.f);  // after death: nothing more
      EXPECT_EQ(scores.size(), 1u);
      engine->runGameSeconds(0.45);
      EXPECT_NE(engine->findObject("Enemy"), nullptr);
      engine->runGameSeconds(0.1);
      EXPECT_EQ(engine->findObject("Enemy"), nullptr);
      EXPECT_NE(engine->findObject("Cut"), nullptr);
    }
  }
  // Once per enemy: the creature-less mech and the humanoid mech.
  EXPECT_EQ(log->count("is a mech without a creature"), 2);
}

TEST_F(EnemyBase, AnEnemyLeftBeyondItsDistanceIsRemovedOnceWithoutScore) {
  std::vector<EnemyType> removed;
  DespawnAIIfOutOfRange::DespawnAIEvent().add(
      [&](EnemyType t, sp::SceneObject*) { removed.push_back(t); });
  sp::SceneObject* player = nullptr;
  loadTestScene([&](sp::Scene& s) {
    player = &s.createObject("Player");
    player->setTag("Player");
    enemy(s, "Near", {0, 0, 99}).addComponent<DespawnAIIfOutOfRange>();
    enemy(s, "Far", {0, 0, 101}).addComponent<DespawnAIIfOutOfRange>();
    enemy(s, "FarDragon", {0, 0, 150}).addComponent<DespawnAIIfOutOfRange>().enemyType =
        EnemyType::DRAGON;
  });
  engine->runGameSeconds(2.9);
  EXPECT_TRUE(removed.empty());
  engine->runGameSeconds(0.2);
  EXPECT_EQ(removed, (std::vector<EnemyType>{EnemyType::ROBOT, EnemyType::DRAGON}));
  engine->runGameSeconds(0.6);
  EXPECT_NE(engine->findObject("Near"), nullptr);
  EXPECT_EQ(engine->findObject("Far"), nullptr);
  EXPECT_TRUE(scores.empty());
  // No player: the check is skipped and tried again.
  player->setActive(false);
  engine->findObject("Near")->transform().setPosition({0, 0, 500});
  engine->runGameSeconds(3.1);
  EXPECT_EQ(removed.size(), 2u);
  player->setActive(true);
  engine->runGameSeconds(3.1);
  EXPECT_EQ(removed.size(), 3u);
}

TEST_F(EnemyBase, AnEnemyCarWearsDownExplodesAndComesBackWhole) {
  EnemyCarHealthSystem* h = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& car = s.createObject("EnemyCar");
    h = &car.addComponent<EnemyCarHealthSystem>();
    h->totalHealth = 30.f;
    h->damage = 10;
    h->particleDestroy = sp::makeTemplate("Boom", [](sp::SceneObject&) {});
  });
  engine->frame();
  engine->prefs().setInt("KiloMeters", 5);
  engine->sendNamed(h->object(), "TakeDamage", 15);
  EXPECT_EQ(h->currentHealth, 15.f);
  h->TakeDamage(20);
  EXPECT_TRUE(h->isDying());
  EXPECT_EQ(engine->prefs().getInt("KiloMeters"), 1005);
  h->TakeDamage(20);  // already at 0: nothing
  EXPECT_EQ(engine->prefs().getInt("KiloMeters"), 1005);
  EXPECT_NE(engine->findObject("Boom(Clone)"), nullptr);
  engine->runGameSeconds(1.15);
  EXPECT_TRUE(h->object().activeSelf());
  engine->runGameSeconds(0.1);
  EXPECT_FALSE(h->object().activeSelf());
  EXPECT_EQ(h->currentHealth, 30.f);
  engine->runGameSeconds(2.0);
  EXPECT_EQ(engine->findObject("Boom(Clone)"), nullptr);
}

TEST_F(EnemyBase, InitLogsWhatIsMissing) {
  struct Case {
    Enemy::AnimationType type;
    const char* line;
  };
  const Case cases[] = {{Enemy::AnimationType::Humanoid, Enemy::kNoAnimator},
                        {Enemy::AnimationType::Legacy, Enemy::kNoClipPlayer},
                        {Enemy::AnimationType::Generic, Enemy::kDefineAnimationType}};
  for (const Case& c : cases) {
    log->clear();
    Enemy* e = nullptr;
    loadTestScene([&](sp::Scene& s) { e = &s.createObject("Old").addComponent<Enemy>(); });
    e->animType = c.type;
    e->totalHealth = 7;
    e->damage = 4;
    e->Init();
    e->SetUpAi();
    EXPECT_TRUE(log->contains(c.line)) << c.line;
    EXPECT_TRUE(log->contains(Enemy::kNoAgent));
    EXPECT_EQ(e->currentHealth, 7);
    EXPECT_EQ(e->damageReciever.damage, 4);
    EXPECT_EQ(e->damageReciever.sender.get(), &e->transform());
  }
}

class Shooting : public EnemyBase {
 protected:
  // An enemy facing a target 6 m away, with two muzzles (one a little higher).
  void build(bool robotTarget) {
    loadTestScene([&, robotTarget](sp::Scene& s) {
      lgm = &s.createObject("LocalGameManager").addComponent<LocalGameManager>();
      auto& t = s.createObject("Target");
      t.setTag("Player");
      t.transform().setPosition({0, 0, 6});
      if (robotTarget) {
        sp::addCharacter(t);
        t.addComponent<sp::Animator>();
      } else {
        t.addComponent<sp::BoxCollider>(Vec3(2.f, 2.f, 2.f), Vec3(0.f, 1.f, 0.f));
        t.addComponent<ApplyCounter>();
      }
      auto& o = s.createObject("Shooter");
      shooter = &o.addComponent<Enemy>();
      for (float y : {1.f, 1.4f}) {
        auto& m = o.createChild("Muzzle");
        m.transform().setLocalPosition({0.f, y, 0.5f});
        shooter->bulletSpwnPoint.emplace_back(&m.transform());
        shooter->muzzleFlash.emplace_back(&m.transform());
      }
      shooter->damage = 5;
      shooter->target = &t.transform();
      target = &t;
    });
    engine->frame();
    shooter->Init();
  }
  struct ApplyCounter : sp::Component {
    SP_COMPONENT(ApplyCounter)
   public:
    void onCreate() override { onMessage<int>("ApplyDamage", &ApplyCounter::hit); }
    void hit(int d) { hits.push_back(d); }
    std::vector<int> hits;
  };
  LocalGameManager* lgm = nullptr;
  Enemy* shooter = nullptr;
  sp::SceneObject* target = nullptr;
};

TEST_F(Shooting, OneLineTestPerSecondAtTheDefaultFireRate) {
  build(false);
  for (int i = 0; i < 240; ++i) {
    shooter->Attack();
    engine->frame();
  }
  // Bursts start at 0, 1, 2 and 3 s.
  EXPECT_EQ(shooter->lineTests(), 4);
  auto* counter = target->getComponent<ApplyCounter>();
  EXPECT_EQ(counter->hits, (std::vector<int>(8, 5)));  // two muzzles a burst, ints
  EXPECT_EQ(lgm->currentHealth, 1000.f);
}

TEST_F(Shooting, ARobotHitCostsThePoolOnce) {
  build(true);
  auto* ch = target->getComponent<sp::ThirdPersonCharacter>();
  int reported = 0;
  ch->onDamage.add([&](const sp::DamageRecord&) { ++reported; });
  shooter->muzzleFlash.pop_back();  // one muzzle: the shorter list decides
  shooter->LineCastTarget();
  EXPECT_EQ(lgm->currentHealth, 995.f);
  EXPECT_EQ(ch->hitReactions(), 1);
  EXPECT_EQ(reported, 0);  // already charged: the character stays quiet
}

TEST_F(EnemyBase, DeadCountsOnceAndDeactivatesThreeSecondsLater) {
  LocalGameManager* lgm = nullptr;
  Enemy* e = nullptr;
  loadTestScene([&](sp::Scene& s) {
    lgm = &s.createObject("LocalGameManager").addComponent<LocalGameManager>();
    e = &s.createObject("Old").addComponent<Enemy>();
  });
  engine->frame();
  e->Init();
  e->currentHealth = 1;
  e->Dead();
  EXPECT_FALSE(e->isDead);
  e->Hit();
  e->Dead();
  e->Dead();
  EXPECT_TRUE(e->isDead);
  EXPECT_EQ(lgm->totalEnemiesKilled, 1);
  engine->runGameSeconds(2.9);
  EXPECT_TRUE(e->object().activeSelf());
  engine->runGameSeconds(0.2);
  EXPECT_FALSE(e->object().activeSelf());
}

TEST_F(EnemyBase, TheRegistrySelectsByMissionKind) {
  EnemyContainer* reg = nullptr;
  sp::SceneObject* chaseCar = nullptr;
  loadTestScene([&](sp::Scene& s) {
    reg = &s.createObject("EnemyContainer").addComponent<EnemyContainer>();
    chaseCar = &s.createObject("ChaseCar");
    reg->aiCars.emplace_back(chaseCar);
    reg->enemies.push_back(sp::makeTemplate("Soldier", [](sp::SceneObject&) {}));
    reg->civilians.push_back(sp::makeTemplate("Walker", [](sp::SceneObject&) {}));
    reg->chasePoint.push_back(sp::makeTemplate("PointA", [](sp::SceneObject&) {}));
    reg->chasePoint.push_back(sp::makeTemplate("PointB", [](sp::SceneObject&) {}));
  });
  engine->frame();
  EXPECT_EQ(EnemyContainer::enemyContainer(), reg);
  EXPECT_EQ(reg->SpawnEnemy("Chase"), chaseCar);
  EXPECT_TRUE(log->contains("Random 0"));
  sp::SceneObject* soldier = reg->SpawnEnemy("Enemies");
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->name(), "Soldier(Clone)");
  EXPECT_FALSE(soldier->activeSelf());
  EXPECT_EQ(reg->SpawnEnemy("Anything")->name(), "Walker(Clone)");
  EXPECT_EQ(reg->SpawnEnemy("MissionReach")->name(), "PointB(Clone)");
  EnemyContainer::currentSemiMissionName() = [] { return std::string("Reach4"); };
  EXPECT_EQ(reg->SpawnEnemy("MissionReach")->name(), "PointA(Clone)");
  reg->chasePoint.clear();
  reg->aiCars.clear();
  EXPECT_EQ(reg->SpawnEnemy("MissionReach"), nullptr);
  EXPECT_EQ(reg->SpawnEnemy("Chase"), nullptr);
  EXPECT_TRUE(log->contains("nothing to select for \"Chase\""));
}

}  // namespace
