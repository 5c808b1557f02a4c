// The random-point finder: it follows the form at its offset, far below the city, and samples
// the navigation mesh; on the shipped city nine street attempts in ten find a point.
#include "combat/enemies/random_point_on_nav_mesh.h"
#include "level/content/level_content.h"
#include "level/level_fixture.h"
#include "platform/nav/navigation.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"

namespace leveltest {
namespace {

using Finder = LevelTest;

TEST_F(Finder, WithoutAMeshItSamplesItsTriesThenGivesUp) {
  loadTestScene(
      [](sp::Scene& s) { s.createObject("Finder").addComponent<RandomPointOnNavMesh>(); });
  sp::Navigation::of(*engine).clear();
  auto* f = engine->findObjectOfType<RandomPointOnNavMesh>();
  sp::Vec3 out{7.f};
  EXPECT_FALSE(f->RandomPoint(out));
  EXPECT_EQ(out, sp::Vec3(0.f));
  EXPECT_EQ(f->samplesTaken(), 5);
  f->maximumTriesToFindPoint = 2.5f;  // compared as a float: three samples
  EXPECT_FALSE(f->RandomPoint(out));
  EXPECT_EQ(f->samplesTaken(), 8);
}

TEST_F(Finder, ItRidesWithTheFormAtItsOffsetAndHeight) {
  loadLevel();
  runSeconds(0.2);
  auto* f = lgm->gameSettings.randomPointOnNavMesh.get();
  ASSERT_NE(f, nullptr);
  auto* pm = PlayerManager::instance();
  sp::SceneObject* robot = pm->robot.get();
  EXPECT_EQ(f->object().parent(), robot);
  EXPECT_EQ(f->transform().localPosition().z, f->robotSpawningOffset.z);
  runFrames(1);
  EXPECT_FLOAT_EQ(f->transform().position().y, -21.f);
  // The car: another offset; the height stays.
  sp::SceneObject* car = pm->car.get();
  car->setActive(true);
  runFrames(1);
  EXPECT_EQ(f->object().parent(), car);
  EXPECT_FLOAT_EQ(f->transform().localPosition().z, f->carSpawningOffset.z);
  EXPECT_FLOAT_EQ(f->transform().position().y, -21.f);
  robot->setActive(false);
  robot->setActive(true);
  runFrames(1);
  EXPECT_EQ(f->object().parent(), robot);
}

TEST_F(Finder, EveryLevelLoadBuildsTheMeshAfresh) {
  loadLevel();
  auto& nav = sp::Navigation::of(*engine);
  ASSERT_TRUE(nav.hasMesh());
  const int polygons = nav.mesh()->polygonCount();
  // Another scene's mesh is left over when the level loads again.
  sp::NavGeometry g;
  g.addTriangles(sp::Mat4(1.f), {{500, 0, 500}, {500, 0, 510}, {510, 0, 510}, {510, 0, 500}},
                 {0, 1, 2, 0, 2, 3});
  ASSERT_TRUE(nav.build(g));
  lgm->OnClose();
  runFrames(3);
  ASSERT_TRUE(nav.hasMesh());
  EXPECT_EQ(nav.mesh()->polygonCount(), polygons);
  sp::Vec3 on;
  EXPECT_TRUE(nav.samplePosition({0.f, 0.f, 0.f}, 1.f, on));
  EXPECT_FALSE(nav.samplePosition({505.f, 0.f, 505.f}, 1.f, on));
}

TEST_F(Finder, OnTheShippedCityNineStreetAttemptsInTenSucceedOnTheMesh) {
  makeRoot();
  engine->addToBuildList(scenes::kGameplayScene, scenes::GameplaySceneBuilder{});
  registered = true;
  engine->loadSceneNow(scenes::kGameplayScene);
  engine->frame();
  auto& nav = sp::Navigation::of(*engine);
  ASSERT_TRUE(nav.hasMesh());
  const CityLayout city = loadCityLayout(engine->paths().dataFile("city/city.json"));
  ASSERT_FALSE(city.builtIn);
  auto* f = LocalGameManager::instance()->gameSettings.randomPointOnNavMesh.get();
  // A stand-in street form for the finder to ride on.
  auto& holder = engine->createObject("StreetForm");
  f->SetActivePlayer(&holder.transform());
  engine->random().seed(7);
  const int cols = static_cast<int>(city.columns.size());
  const int rows = static_cast<int>(city.rows.size());
  int found = 0;
  for (int i = 0; i < 1000; ++i) {
    // A point on a north-south street, anywhere along it.
    const int c = engine->random().range(0, cols + 1);
    const float x = (c < cols ? city.columnStart(c) : city.maxX()) - city.roadWidth * 0.5f;
    const float z = engine->random().range(city.minZ() + 6.f, city.maxZ() - 6.f);
    holder.transform().setPosition({x, 0.f, z});
    holder.transform().setRotation(
        sp::math::fromEuler(0.f, engine->random().range(0.f, 360.f), 0.f));
    sp::Vec3 p;
    if (!f->RandomPoint(p)) continue;
    ++found;
    sp::Vec3 on;
    ASSERT_TRUE(nav.samplePosition(p, 0.05f, on)) << p.x << " " << p.y << " " << p.z;
    EXPECT_LE(p.y, 10.f);
    (void)rows;
  }
  EXPECT_GE(found, 900);
  RecordProperty("found", found);
}

}  // namespace
}  // namespace leveltest
