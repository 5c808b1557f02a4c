#include <gtest/gtest.h>

#include "city/people/enemy_pool_manager.h"
#include "city/scenery/alive_city_manager.h"
#include "city/traffic/enable_one_enemy_car_at_once.h"
#include "city/traffic/traffic_way_point_container_list.h"
#include "city/traffic/way_point_authoring.h"
#include "city_fixture.h"
#include "platform/gfx/camera.h"

namespace {

using sp::Vec3;

class PopulationTest : public sptest::CityTest {
 protected:
  static sp::TemplateRef marker(const char* name) {
    return sp::makeTemplate(name, [](sp::SceneObject&) {});
  }
};

TEST_F(PopulationTest, CiviliansAreScatteredInsideTheAreaOnTheGroundAsItsChildren) {
  EnemyPoolManager* pool = nullptr;
  sp::SceneObject* area = nullptr;
  loadCity([&](sp::Scene& s) {
    area = &s.createObject("Park");
    area->transform().setPosition(Vec3(20.f, 3.f, -30.f));
    area->addComponent<sp::BoxCollider>(Vec3(16.f, 2.f, 10.f), Vec3(0.f), true);
    pool = &s.createObject("Pool").addComponent<EnemyPoolManager>();
    pool->spawnArea = area;
    pool->civilianPrefabs = {marker("First"), marker("Second")};
  });
  engine->frame();
  ASSERT_EQ(pool->spawned().size(), 10u);
  int n = 0;
  for (auto& c : pool->spawned()) {
    Vec3 p = c->transform().position();
    // The templates take turns: the crowd wears several looks.
    EXPECT_EQ(c->name(), n++ % 2 ? "Second(Clone)" : "First(Clone)");
    EXPECT_EQ(c->parent(), area);
    EXPECT_FLOAT_EQ(p.y, 0.f);
    EXPECT_GE(p.x, 12.f);
    EXPECT_LE(p.x, 28.f);
    EXPECT_GE(p.z, -35.f);
    EXPECT_LE(p.z, -25.f);
  }
  EXPECT_NE(engine->findObject("NPC_Civilians"), nullptr);
  EXPECT_NE(engine->findObject("CiviliansEmptyChild"), nullptr);
  sp::SceneObject* holder = area->findChild("CiviliansEmptyChild(Clone)");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform().localPosition(), Vec3(0.f));
}

TEST_F(PopulationTest, TheSpawnAreasBoxLeavesThePhysicsWorldOnceItsCiviliansArePlaced) {
  EnemyPoolManager* pool = nullptr;
  sp::BoxCollider* box = nullptr;
  loadCity([&](sp::Scene& s) {
    auto& area = s.createObject("Park");
    box = &area.addComponent<sp::BoxCollider>(Vec3(16.f, 2.f, 10.f), Vec3(0.f), true);
    pool = &s.createObject("Pool").addComponent<EnemyPoolManager>();
    pool->spawnArea = &area;
    pool->civilianPrefabs = {marker("First")};
  });
  auto& world = sp::PhysicsWorld::of(*engine);
  const int before = world.colliderCount();
  engine->frame();
  ASSERT_EQ(pool->spawned().size(), 10u);
  // Where to spawn is read; no trigger is left to meet every civilian in it each step.
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(world.colliderCount(), before - 1);
}

TEST_F(PopulationTest, AnAreaWithoutTemplatesOrWithoutABoxLogsAndMakesNoOne) {
  for (bool withBox : {false, true}) {
    EnemyPoolManager* pool = nullptr;
    loadCity([&](sp::Scene& s) {
      sp::SceneObject& area = s.createObject("Plaza");
      if (withBox) area.addComponent<sp::BoxCollider>(Vec3(10.f));
      pool = &s.createObject("Pool").addComponent<EnemyPoolManager>();
      pool->spawnArea = &area;
      if (!withBox) pool->civilianPrefabs = {marker("First")};
    });
    log->clear();
    engine->frame();
    EXPECT_TRUE(pool->spawned().empty());
    EXPECT_TRUE(log->contains(withBox ? "no civilian templates" : "no box collider"));
  }
}

TEST_F(PopulationTest, StreetPropsFollowTheThirtyPercentAndEveryFourthPointRules) {
  struct Case {
    int templates;
    int points;
  };
  const Case cases[] = {{1, 4}, {1, 40}, {3, 40}, {3, 4}, {0, 4}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      sp::EngineConfig cfg;
      cfg.seed = seed;
      makeEngine(cfg);
      AliveCityManager* mgr = nullptr;
      std::vector<sp::Transform*> points;
      loadCity([&](sp::Scene& s) {
        mgr = &s.createObject("City").addComponent<AliveCityManager>();
        const char* names[] = {"PropA", "PropB", "PropC"};
        for (int t = 0; t < c.templates; ++t) mgr->prefabsToSpawn.push_back(marker(names[t]));
        for (int i = 0; i < c.points; ++i) {
          sp::SceneObject& p = s.createObject("Point");
          p.transform().setPosition(Vec3(i * 20.f, 0.f, 5.f));
          p.transform().setEulerAngles(Vec3(0.f, i * 30.f, 0.f));
          mgr->pointsToTransformAt.emplace_back(&p.transform());
          points.push_back(&p.transform());
        }
      });
      log->clear();
      engine->frame();
      int first = 0, others = 0;
      for (auto& o : mgr->spawned()) {
        Vec3 at = o->transform().position();
        bool beside = false, on = false;
        for (sp::Transform* p : points) {
          beside |=
              sp::math::approx(at, p->position() + p->right() * mgr->parkedCarOffset, 1e-3f) &&
              std::abs(glm::dot(o->transform().rotation(), p->rotation())) > 0.999f;
          on |= sp::math::approx(at, p->position(), 1e-3f);
        }
        if (o->name() == "PropA(Clone)") {
          ++first;
          EXPECT_TRUE(beside) << "the first template parks by the kerb to the point's right, "
                                 "turned as the point";
        } else {
          ++others;
          EXPECT_TRUE(on) << "other templates go on the point itself";
        }
      }
      if (c.templates == 0) {
        EXPECT_TRUE(mgr->spawned().empty());
        EXPECT_TRUE(log->contains("no prop templates"));
        continue;
      }
      if (c.templates == 1)
        EXPECT_EQ(others, 0);
      else
        EXPECT_EQ(others, (c.points - first) / 4) << "every fourth of the other points";
      if (c.points == 40) {
        EXPECT_GT(first, 3) << "about 30 % of the points";
        EXPECT_LT(first, 22);
      }
    }
  }
}

// A parked car on a road the traffic drives would stop every car behind it for good: points
// beside a loop park nobody, the others park as before.
TEST_F(PopulationTest, NoCarIsParkedOnARoadTheTrafficDrives) {
  AliveCityManager* mgr = nullptr;
  loadCity([&](sp::Scene& s) {
    mgr = &s.createObject("City").addComponent<AliveCityManager>();
    mgr->prefabsToSpawn.push_back(marker("Parked"));
    // A loop along z = 0; points every 10 m, half beside the loop, half 40 m away.
    mgr->trafficLoops = {{Vec3(-500.f, 0.f, 0.f), Vec3(500.f, 0.f, 0.f), Vec3(500.f, 0.f, 1.f),
                          Vec3(-500.f, 0.f, 1.f)}};
    for (int i = 0; i < 200; ++i) {
      sp::SceneObject& p = s.createObject("Point");
      p.transform().setPosition(Vec3(i * 4.f - 400.f, 0.f, i % 2 ? 40.f : -4.f));
      mgr->pointsToTransformAt.emplace_back(&p.transform());
    }
  });
  engine->frame();
  ASSERT_FALSE(mgr->spawned().empty());
  EXPECT_GT(mgr->parkedCarsSkipped(), 0);
  for (auto& o : mgr->spawned())
    EXPECT_GT(std::abs(o->transform().position().z), mgr->keepClearDistance)
        << "parked on the traffic's road";
}

TEST_F(PopulationTest, OnlyOneChaseCarIsActiveAndTheNextTakesOverWhenTheHolderGoes) {
  std::vector<sp::SceneObject*> cars;
  loadCity([&](sp::Scene& s) {
    for (int i = 0; i < 3; ++i) {
      sp::SceneObject& car = s.createObject("ChaseCar" + std::to_string(i));
      car.addComponent<EnableOneEnemyCarAtOnce>();
      car.setActive(false);
      cars.push_back(&car);
    }
  });
  engine->frame();
  EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount(), 0);
  for (auto* c : cars) c->setActive(true);
  EXPECT_TRUE(cars[0]->activeSelf());
  EXPECT_FALSE(cars[1]->activeSelf());
  EXPECT_FALSE(cars[2]->activeSelf());
  EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount(), 1);
  // The cars that switched themselves off did not free the turn.
  cars[2]->setActive(true);
  EXPECT_FALSE(cars[2]->activeSelf());
  EXPECT_EQ(EnableOneEnemyCarAtOnce::holder(), cars[0]->getComponent<EnableOneEnemyCarAtOnce>());
  cars[0]->setActive(false);
  EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount(), 0);
  cars[1]->setActive(true);
  cars[2]->setActive(true);
  EXPECT_TRUE(cars[1]->activeSelf());
  EXPECT_FALSE(cars[2]->activeSelf());
  // A holder destroyed with its object frees the turn too.
  engine->destroy(*cars[1]);
  engine->frame();
  cars[2]->setActive(true);
  EXPECT_TRUE(cars[2]->activeSelf());
}

TEST_F(PopulationTest, ClosestEntryDropsMissingOnesAndKeepsTheEarlierOfATie) {
  std::vector<sp::SceneObject*> objs;
  sp::SceneObject* from = nullptr;
  loadCity([&](sp::Scene& s) {
    from = &s.createObject("From");
    const Vec3 at[] = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {3, 0, 4}};
    for (const Vec3& p : at) {
      objs.push_back(&s.createObject("E"));
      objs.back()->transform().setPosition(p);
    }
    s.createObject("Lists").addComponent<TrafficWayPointContainerList>();
  });
  EXPECT_NE(TrafficWayPointContainerList::Instance(), nullptr);
  std::vector<sp::Ref<sp::Transform>> list;
  for (auto* o : objs) list.emplace_back(&o->transform());
  EXPECT_EQ(TrafficWayPointContainerList::GetClosestEnemy(list, from->transform()),
            &objs[3]->transform());
  engine->destroy(*objs[3]);
  engine->destroy(*objs[0]);
  engine->frame();
  EXPECT_EQ(TrafficWayPointContainerList::GetClosestEnemy(list, from->transform()),
            &objs[1]->transform())
      << "of two at 10 m the earlier wins";
  EXPECT_EQ(list.size(), 2u) << "the caller's list lost its missing entries";
  engine->destroy(*objs[1]);
  engine->destroy(*objs[2]);
  engine->frame();
  EXPECT_EQ(TrafficWayPointContainerList::GetClosestEnemy(list, from->transform()), nullptr);
  EXPECT_TRUE(list.empty());
}

TEST_F(PopulationTest, WayPointsArePlacedInPairsOnAMeshNamedByVertexAndFacingTheirPartner) {
  SpawnWayPoints* tool = nullptr;
  loadCity([&](sp::Scene& s) {
    sp::SceneObject& road = s.createObject("Road");
    road.transform().setPosition(Vec3(100.f, 0.f, 0.f));
    road.transform().setEulerAngles(Vec3(0.f, 90.f, 0.f));
    std::vector<Vec3> v;
    for (int i = 0; i < 12; ++i) v.push_back(Vec3(i % 2 ? 2.f : -2.f, 0.f, i * 3.f));
    std::vector<int> idx;
    for (int i = 0; i + 2 < 12; ++i) idx.insert(idx.end(), {i, i + 1, i + 2});
    auto& mesh = road.addComponent<sp::MeshCollider>(v, idx);
    tool = &s.createObject("Tool").addComponent<SpawnWayPoints>();
    tool->meshfilter = &mesh;
    tool->skipOffset = 3;
    tool->startingVertex = 1;
    tool->wayPoint = marker("WayPoint");
  });
  tool->SpawnWayPointsOnMesh();
  sp::SceneObject& t = tool->object();
  std::vector<std::string> names;
  for (int i = 0; i < t.childCount(); ++i) names.push_back(t.child(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"1", "4", "7", "10"}));
  sp::Transform& a = t.child(0)->transform();
  sp::Transform& b = t.child(1)->transform();
  // Vertex 1 at local (2, 0, 3) lies at world (103, 0, -2) under the road's turn.
  EXPECT_TRUE(sp::math::approx(a.position(), Vec3(103.f, 0.f, -2.f), 1e-3f));
  Vec3 towards = sp::math::normalize(b.position() - a.position());
  EXPECT_GT(sp::math::dot(a.forward(), towards), 0.999f);
  EXPECT_TRUE(sp::math::approx(b.forward(), a.forward(), 1e-4f));
}

TEST_F(PopulationTest, TheAuthoringCubeLandsWhereThePointerRayMeetsTheGround) {
  CreatingWayPointSystem* tool = nullptr;
  loadCity([&](sp::Scene& s) {
    sp::SceneObject& cam = s.createObject("MainCamera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(10.f, 20.f, 5.f));
    cam.transform().setEulerAngles(Vec3(90.f, 0.f, 0.f));
    cam.addComponent<sp::Camera>();
    tool = &s.createObject("WayPoints").addComponent<CreatingWayPointSystem>();
  });
  engine->frame();
  sp::SceneObject* cube = tool->placeAtPointer(sp::Vec2(640.f, 360.f), sp::Vec2(1280.f, 720.f));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->parent(), &tool->object());
  EXPECT_TRUE(sp::math::approx(cube->transform().position(), Vec3(10.f, 0.f, 5.f), 1e-2f));
  engine->findObject("Ground")->setActive(false);
  EXPECT_EQ(tool->placeAtPointer(sp::Vec2(640.f, 360.f), sp::Vec2(1280.f, 720.f)), nullptr)
      << "nothing under the pointer";
}

}  // namespace
