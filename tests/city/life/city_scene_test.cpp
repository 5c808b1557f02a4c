// The city's life in the real "Gameplay" scene, on a small city of two blocks of buildings, a
// park and a plaza round one crossing.
#include <gtest/gtest.h>

#include "../../level/level_fixture.h"
#include "city/guidance/vicinity_markers.h"
#include "city/people/civilian_ai_controller.h"
#include "city/people/enemy_pool_manager.h"
#include "city/people/npc.h"
#include "city/pickups/pickup.h"
#include "city/pickups/pickup_spawner_script.h"
#include "city/scenery/destroyable_static_object.h"
#include "city/scenery/self_destruct.h"
#include "city/traffic/enable_one_enemy_car_at_once.h"
#include "city/traffic/traffic_way_point_container_list.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "diagnostics/city_life_report.h"
#include "forms/player_manager.h"
#include "level/manager/local_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "platform/anim/animator.h"
#include "platform/core/state_dump.h"
#include "platform/packages/character.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/traffic.h"
#include "platform/physics/physics.h"
#include "scenes/models/city_life_models.h"
#include "scenes/scene_list.h"

namespace {

using sp::Vec3;

constexpr const char* kCity = R"({
  "name": "Test crossing", "roadWidth": 12, "sidewalkWidth": 3, "sidewalkHeight": 0.2,
  "columns": [30, 30], "rows": [30, 30],
  "blocks": [
    {"col": 0, "row": 0, "kind": "buildings",
     "buildings": [{"x": -21, "z": -21, "width": 18, "depth": 18, "height": 12}]},
    {"col": 1, "row": 0, "kind": "park"},
    {"col": 0, "row": 1, "kind": "plaza"},
    {"col": 1, "row": 1, "kind": "buildings",
     "buildings": [{"x": 21, "z": 21, "width": 18, "depth": 18, "height": 16}]}
  ],
  "points": {
    "relocation": [[0, 0, -42]],
    "playerSpawn": [[0, 0, 0]],
    "pickupSpawn": [[0, 0, 20], [20, 0, 0], [-20, 0, 0], [0, 0, -20], [42, 0, 42]],
    "enemyPlacements": [[-42, 0, 0], [42, 0, 0]]
  },
  "trafficLoops": [[[-42, 0, -42], [42, 0, -42], [42, 0, 42], [-42, 0, 42]]]
})";

class CitySceneTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    loadLevel(0, 0, "", kCity);
    engine->runGameSeconds(1.0);
  }

  PlayerManager& players() { return *PlayerManager::instance(); }
  sp::Transform& player() { return *players().currentPlayer; }
  // Moves the robot (the form at the start) to a point on the ground.
  void moveRobot(const Vec3& to) {
    players().robot->transform().setPosition(to);
    engine->runFrames(2);
  }
};

TEST_F(CitySceneTest, TheParkAndThePlazaHaveTenCiviliansEachAndTheirGangsters) {
  auto pools = engine->findObjectsOfType<EnemyPoolManager>();
  ASSERT_EQ(pools.size(), 2u);
  for (EnemyPoolManager* pool : pools) {
    ASSERT_EQ(pool->spawned().size(), 10u);
    sp::Bounds b = pool->spawnArea->getComponent<sp::BoxCollider>()->bounds();
    for (auto& c : pool->spawned()) {
      ASSERT_TRUE(c);
      EXPECT_EQ(c->parent(), pool->spawnArea.get());
      EXPECT_NE(c->getComponent<CivilianAiController>(), nullptr);
      EXPECT_EQ(c->getComponent<NPC>()->attackType, NPC::ATTACKTYPE::NONE);
    }
    // They were made inside the area; a second later they still walk in or near it.
    Vec3 p = pool->spawned().front()->transform().position();
    EXPECT_LT(std::abs(p.x - b.center.x), b.extents().x + 3.f);
  }
  EXPECT_NE(engine->findObject("NPC_Civilians"), nullptr);
  EXPECT_NE(engine->findObject("CiviliansEmptyChild"), nullptr);
  int shooters = 0, brawlers = 0;
  for (NPC* n : engine->findObjectsOfType<NPC>()) {
    shooters += n->attackType == NPC::ATTACKTYPE::SHOOT;
    brawlers += n->attackType == NPC::ATTACKTYPE::MELEE;
  }
  EXPECT_EQ(shooters, 2);
  EXPECT_EQ(brawlers, 2);
}

TEST_F(CitySceneTest, AGangsterHitTurnsOnThePlayersCurrentForm) {
  NPC* gangster = nullptr;
  for (NPC* n : engine->findObjectsOfType<NPC>())
    if (n->attackType == NPC::ATTACKTYPE::SHOOT) gangster = n;
  ASSERT_NE(gangster, nullptr);
  sp::sendNamed(gangster->object(), "TakeDamage", 10);
  auto& ai = *gangster->getComponent<sp::CreatureAI>();
  EXPECT_EQ(ai.behaviour, sp::CreatureBehaviour::Aggressive);
  EXPECT_EQ(ai.currentTarget.get(), &player());
}

TEST_F(CitySceneTest, TheRobotsSwingMakesACivilianInFrontSurrender) {
  sp::Transform& robot = players().robot->transform();
  Vec3 front = robot.position() + robot.forward() * 0.9f;
  sp::SceneObject& civ =
      engine->instantiate(scenes::models::personTemplate(scenes::models::PersonKind::Civilian, 0),
                          Vec3(front.x, 0.f, front.z), sp::math::lookRotation(-robot.forward()));
  civ.getComponent<sp::CreatureAI>()->setEnabled(false);
  auto& c = *civ.getComponent<CivilianAiController>();
  engine->runFrames(3);
  ASSERT_FALSE(c.hasSurrenderedOrDied());
  robot.object().getComponent<sp::ThirdPersonCharacter>()->Melee();
  engine->runGameSeconds(0.6);
  EXPECT_TRUE(c.hasSurrenderedOrDied());
  EXPECT_TRUE(civ.getComponent<sp::Animator>()->getBool("isSur"));
  EXPECT_LT(c.currentHealth, 100) << "the swing's int damage reached the civilian";
  engine->runGameSeconds(7.0);
  EXPECT_TRUE(c.isSurrended);
}

TEST_F(CitySceneTest, TrafficRidesWithThePlayerAndOneChaseCarDrivesAtATime) {
  // The layout's loop is listed, with way points at most 20 m apart round the same rectangle.
  auto* lists = TrafficWayPointContainerList::Instance();
  ASSERT_NE(lists, nullptr);
  ASSERT_EQ(lists->list.size(), 1u);
  auto& loop = *lists->list.front()->object().getComponent<sp::WaypointContainer>();
  float length = 0.f;
  for (int i = 0; i < loop.count(); ++i) {
    float step = sp::math::distance(loop.point(i), loop.point(i + 1));
    EXPECT_LE(step, 20.01f);
    EXPECT_NEAR(std::max(std::abs(loop.point(i).x), std::abs(loop.point(i).z)), 42.f, 1e-3f);
    length += step;
  }
  EXPECT_NEAR(length, 4 * 84.f, 1e-2f);
  engine->runGameSeconds(5.0);
  auto* spawner = engine->findObjectOfType<sp::TrafficSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->object().parent(), &player().object());
  EXPECT_EQ(spawner->transform().localPosition(), Vec3(0.f));
  ASSERT_GT(spawner->liveCars(), 0);
  sp::SceneObject* container = engine->findObject(sp::TrafficSpawner::kContainerName);
  ASSERT_NE(container, nullptr);
  for (auto& car : spawner->cars()) {
    if (!car) continue;
    EXPECT_EQ(car->parent(), container);
    EXPECT_FALSE(car->compareTag("Enemy"));
    EXPECT_NE(car->getComponent<sp::AiCarController>(), nullptr);
    EXPECT_LE(sp::math::distance(car->transform().position(), player().position()),
              spawner->despawnDistance);
  }
  int active = 0;
  auto chase = engine->findObjectsOfType<EnableOneEnemyCarAtOnce>(true);
  ASSERT_EQ(chase.size(), 3u);
  for (auto* c : chase) active += c->isActiveAndEnabled();
  EXPECT_EQ(active, 1);
  // The holder goes; the rota brings the next one in.
  sp::SceneObject& holder = EnableOneEnemyCarAtOnce::holder()->object();
  engine->destroy(holder);
  engine->runGameSeconds(21.0);
  active = 0;
  for (auto* c : engine->findObjectsOfType<EnableOneEnemyCarAtOnce>(true))
    active += c->isActiveAndEnabled();
  EXPECT_EQ(active, 1);
  EXPECT_NE(EnableOneEnemyCarAtOnce::holder(), nullptr);
}

TEST_F(CitySceneTest, PickupsAppearNearThePlayerAndACoinPaysOnceEverywhere) {
  engine->runGameSeconds(5.0);
  auto pickups = engine->findObjectsOfType<Pickup>();
  ASSERT_FALSE(pickups.empty());
  for (Pickup* p : pickups) EXPECT_TRUE(p->spawnPoint) << "spawned on a point";
  // A coin of its own, touched by the robot with all its colliders.
  sp::SceneObject& coin = engine->instantiate(scenes::models::pickupTemplate(PickupType::COIN, 10),
                                              Vec3(-30.f, 0.f, 20.f), sp::math::identity());
  (void)coin;
  auto* ui = CoinsAndGemsUI::instance();
  ASSERT_NE(ui, nullptr);
  long long before = ui->coinsTarget();
  int prefCoins = engine->prefs().getInt("Coins");
  moveRobot(Vec3(-30.f, 0.f, 20.f));
  engine->runGameSeconds(0.5);
  EXPECT_EQ(ui->coinsTarget() - before, 500);
  EXPECT_EQ(CoinsAndGemsUI::tempCoins(), 500);
  EXPECT_EQ(engine->prefs().getInt("Coins") - prefCoins, 100);
  auto& lgm = *LocalGameManager::instance();
  ASSERT_TRUE(lgm.newUI.pickupImage);
  EXPECT_TRUE(lgm.newUI.pickupImage->object().activeSelf()) << "the HUD flashes the coin";
  EXPECT_EQ(lgm.newUI.pickupImage->color, lgm.newUI.coinsSpriteColor);
  EXPECT_EQ(lgm.newUI.pickupImage->sprite, lgm.newUI.coinSprite);
  auto* report = engine->findObjectOfType<CityLifeReport>();
  ASSERT_NE(report, nullptr);
  nlohmann::json city = engine->stateDump().dump()["city"];
  EXPECT_EQ(city["payouts"]["coins"], 500);
  EXPECT_EQ(city["player"]["form"], "robot");
}

TEST_F(CitySceneTest, AWeaponPickupArmsTheRobotOrTheCarForTenSeconds) {
  for (bool inCar : {false, true}) {
    if (inCar) {
      players().TransformToCarWoVideo();
      for (int i = 0; i < 600 && !players().car->activeInHierarchy(); ++i) engine->frame();
      ASSERT_TRUE(players().car->activeInHierarchy());
      engine->runGameSeconds(0.5);
    }
    sp::SceneObject& form = player().object();
    Vec3 at = form.transform().position() + Vec3(0.f, 0.f, 6.f);
    engine->instantiate(scenes::models::pickupTemplate(PickupType::WEAPON, 10),
                        Vec3(at.x, 0.f, at.z), sp::math::identity());
    engine->frame();
    form.transform().setPosition(at);
    engine->runGameSeconds(0.3);
    auto& lgm = *LocalGameManager::instance();
    if (inCar) {
      ASSERT_TRUE(lgm.newUI.carProjectileButton);
      EXPECT_TRUE(lgm.newUI.carProjectileButton->activeSelf()) << "the car's launcher button";
      engine->runGameSeconds(10.0);
      EXPECT_FALSE(lgm.newUI.carProjectileButton->activeSelf());
    } else {
      auto* weapons = form.getComponentInChildren<CustomWeaponController>(true);
      ASSERT_NE(weapons, nullptr);
      EXPECT_TRUE(weapons->upgraded()) << "the robot's minigun";
      engine->runGameSeconds(10.0);
      EXPECT_FALSE(weapons->upgraded());
    }
  }
}

TEST_F(CitySceneTest, StreetDetailShowsNearTheFormsAndTheDestroyedCountRisesOncePerProp) {
  // Both forms stand near the start; a barrel just beyond 30 m of both, another just inside.
  Vec3 car = players().car->transform().position();
  Vec3 robot = players().robot->transform().position();
  Vec3 mid = (car + robot) * 0.5f;
  mid.y = 0.f;
  Vec3 apart = car - robot;
  apart.y = 0.f;
  Vec3 side = sp::math::length(apart) > 0.01f
                  ? sp::math::normalize(sp::math::cross(sp::math::kUp, apart))
                  : sp::math::kForward;
  auto place = [&](float d) -> DestroyableStaticObject& {
    return *engine
                ->instantiate(
                    scenes::models::propTemplate(scenes::models::PropKind::Barrel, 12, 12),
                    mid + side * d, sp::math::identity())
                .getComponent<DestroyableStaticObject>();
  };
  DestroyableStaticObject& far = place(-31.f);
  DestroyableStaticObject& near = place(29.f);
  ASSERT_LT(sp::math::length(apart), 4.f);
  Vec3 start = mid;
  engine->runGameSeconds(3.1);
  EXPECT_FALSE(far.objectToDisable()->activeSelf());
  EXPECT_TRUE(near.objectToDisable()->activeSelf());
  moveRobot(mid - side * 3.f);
  engine->runGameSeconds(3.0);
  EXPECT_TRUE(far.objectToDisable()->activeSelf()) << "29 m from the robot now";

  auto& lgm = *LocalGameManager::instance();
  int before = lgm.totalCarsDestroyed;
  far.hitByBullet(Vec3(0.f, 0.f, 1.f));
  engine->runGameSeconds(8.2);
  EXPECT_EQ(lgm.totalCarsDestroyed, before + 1) << "cleaned up: one";
  near.object().setActive(false);
  EXPECT_EQ(lgm.totalCarsDestroyed, before + 2);
  engine->destroy(near.object());
  engine->frame();
  EXPECT_EQ(lgm.totalCarsDestroyed, before + 2) << "switched off, then destroyed: still one";
}

TEST_F(CitySceneTest, MarkersAndSirensShowNearTheFormsAndTheHideoutBlowsUpAtAWin) {
  Vec3 start = player().position();
  struct Case {
    float distance;
    bool siren;
    bool shown;
  };
  const Case cases[] = {
      {149.f, false, true}, {151.f, false, false}, {49.f, true, true}, {51.f, true, false}};
  std::vector<std::pair<sp::SceneObject*, bool>> made;
  for (const Case& c : cases) {
    sp::SceneObject& o = engine->createObject(c.siren ? "Siren" : "Marker");
    o.transform().setPosition(start + Vec3(c.distance, 0.f, 0.f));
    o.createChild("Shown");
    if (c.siren)
      o.addComponent<TurnOnInVicinity>();
    else
      o.addComponent<ArrowsVicinityCheck>();
    made.emplace_back(&o, c.shown);
  }
  engine->runGameSeconds(2.1);
  for (auto& [o, shown] : made)
    EXPECT_EQ(o->child(0)->activeSelf(), shown)
        << o->name() << " at " << o->transform().position().x - start.x;

  auto hideout = engine->findObjectsOfType<SelfDestruct>();
  ASSERT_EQ(hideout.size(), 4u);
  LocalGameManager::instance()->newUI.EnableLevelCompleteCelebrationObjects();
  double began = engine->time().time();
  while (!engine->findObjectsOfType<SelfDestruct>().empty() && engine->time().time() - began < 4.2)
    engine->frame();
  EXPECT_TRUE(engine->findObjectsOfType<SelfDestruct>().empty()) << "the hideout's props are gone";
  EXPECT_NE(engine->findObject("Explosion(Clone)"), nullptr);
}

}  // namespace
