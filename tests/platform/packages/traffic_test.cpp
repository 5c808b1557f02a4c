#include <gtest/gtest.h>

#include "packages_fixture.h"

namespace {

using sp::Vec3;

sp::TemplateRef trafficCar() {
  return sp::makeTemplate("TrafficCar", [](sp::SceneObject& o) {
    sp::addCar(o);
    o.addComponent<sp::AiCarController>();
  });
}

class TrafficTest : public sptest::PackagesTest {};

TEST_F(TrafficTest, AnAiCarDrivesItsLoopPastEveryWayPoint) {
  loadTestScene([](sp::Scene& s) {
    sptest::addGround(s);
    auto& loop = sptest::addLoop(s, "Loop", Vec3(0.f), 30.f, 30.f);
    sp::SceneObject& car = s.createObject("Car");
    car.transform().setPosition(Vec3(-30.f, 0.9f, -20.f));
    sp::addCar(car);
    auto& ai = car.addComponent<sp::AiCarController>();
    ai.container = &loop;
    ai.currentWaypoint = 1;
  });
  auto* ai = engine->findObjectOfType<sp::AiCarController>();
  auto* car = engine->findObjectOfType<sp::CarController>();
  EXPECT_TRUE(sp::AiCarController::isAiCar(ai->object()));
  EXPECT_TRUE(sp::CarController::isCar(ai->object()));
  EXPECT_FALSE(car->playerControlled);
  engine->runGameSeconds(60.0);
  EXPECT_GE(ai->lapsDone(), 1);
  EXPECT_GT(car->odometer(), 240.f);
  EXPECT_EQ(car->wheelsOnGround(), 4) << "still on its wheels";
  // It stays near the loop: never more than a few metres outside the square.
  Vec3 p = car->transform().position();
  EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 36.f);
}

// A car switched on off the loops (a getaway car put down at a mission point) joins the nearest
// loop, turned along it, and drives it in the loop's direction, each time it is switched on.
TEST_F(TrafficTest, ACarSwitchedOnJoinsTheNearestLoopHeadingAlongIt) {
  loadTestScene([](sp::Scene& s) {
    sptest::addGround(s, 600.f);
    sptest::addLoop(s, "Near", Vec3(0.f), 30.f, 30.f);
    sptest::addLoop(s, "Far", Vec3(150.f, 0.f, 0.f), 30.f, 30.f);
    sp::SceneObject& car = s.createObject("Getaway");
    sp::addCar(car);
    car.addComponent<sp::AiCarController>().joinOnEnable = true;
    car.setActive(false);
  });
  sp::SceneObject* car = engine->findObject("Getaway", true);
  auto* ai = car->getComponent<sp::AiCarController>();
  sp::WaypointContainer* near = engine->findObject("Near")->getComponent<sp::WaypointContainer>();
  // Facing away from the loop's direction: on the west side the loop runs north (+z).
  struct Case {
    Vec3 at;
    int heading;  // the way point it must head for
  };
  for (const Case& c : {Case{{-31.f, 0.9f, 5.f}, 2}, Case{{31.f, 0.9f, -5.f}, 6}}) {
    SCOPED_TRACE(c.heading);
    car->setActive(false);
    car->transform().setPositionAndRotation(c.at, sp::math::fromEuler({0.f, 90.f, 0.f}));
    car->setActive(true);
    EXPECT_EQ(ai->container.get(), near);
    EXPECT_EQ(ai->currentWaypoint, c.heading);
    const Vec3 start = car->transform().position();
    const Vec3 toward = sp::math::normalize(near->point(c.heading) - start);
    engine->runGameSeconds(4.0);
    const Vec3 moved = car->transform().position() - start;
    EXPECT_GT(sp::math::length(moved), 15.f);
    EXPECT_GT(sp::math::dot(sp::math::normalize(moved), toward), 0.8f);
  }
}

TEST_F(TrafficTest, TheSpawnerKeepsCarsNearItAndRemovesFarOnes) {
  loadTestScene([](sp::Scene& s) {
    sptest::addGround(s, 1200.f);
    sptest::addLoop(s, "LoopA", Vec3(0.f), 60.f, 60.f);
    sptest::addLoop(s, "LoopB", Vec3(400.f, 0.f, 0.f), 60.f, 60.f);
    sp::SceneObject& o = s.createObject("Spawner");
    auto& spawner = o.addComponent<sp::TrafficSpawner>();
    spawner.carTemplates = {trafficCar()};
    spawner.maxCars = 3;
    spawner.minSpawnDistance = 20.f;
    spawner.maxSpawnDistance = 90.f;
    spawner.despawnDistance = 150.f;
  });
  auto* spawner = engine->findObjectOfType<sp::TrafficSpawner>();
  engine->runGameSeconds(3.0);
  ASSERT_NE(spawner->container(), nullptr);
  EXPECT_EQ(spawner->container()->name(), "TrafficCarsContainer");
  EXPECT_EQ(spawner->liveCars(), 3);
  EXPECT_EQ(spawner->container()->childCount(), 3);
  for (auto& c : spawner->cars()) {
    EXPECT_LT(sp::math::distance(c->transform().position(), Vec3(0.f)), 95.f);
    EXPECT_TRUE(c->getComponent<sp::AiCarController>()->container.isSet());
  }
  std::vector<sp::SceneObject*> first;
  for (auto& c : spawner->cars()) first.push_back(c.get());

  // The spawner rides to the other loop: the old cars are left far behind and go, new ones come.
  spawner->transform().setPosition(Vec3(400.f, 0.f, 0.f));
  engine->runGameSeconds(3.0);
  EXPECT_EQ(spawner->liveCars(), 3);
  for (auto& c : spawner->cars()) {
    EXPECT_LT(sp::math::distance(c->transform().position(), Vec3(400.f, 0.f, 0.f)), 95.f);
    EXPECT_EQ(std::find(first.begin(), first.end(), c.get()), first.end());
  }
  EXPECT_EQ(engine->findObjectsOfType<sp::AiCarController>().size(), 3u);
}

}  // namespace
