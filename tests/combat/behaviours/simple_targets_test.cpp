#include <gtest/gtest.h>

#include "city/traffic/simple_way_point_movement.h"
#include "combat/enemies/random_ai_rai.h"
#include "enemies_fixture.h"

namespace {

using sp::Vec3;

class SimpleTargetsTest : public sptest::EngineTest {};

TEST_F(SimpleTargetsTest, TheSimpleTargetGoesFiveSecondsAfterItsHealthRunsOut) {
  loadTestScene([](sp::Scene& s) { s.createObject("Target").addComponent<RandomAIRAI>(); });
  sp::Ref<sp::SceneObject> t(engine->findObject("Target"));
  engine->frame();
  sp::sendNamed(*t, "ApplyDamage", 4);
  engine->runGameSeconds(6.0);
  EXPECT_TRUE(t) << "6 of 10 left";
  sp::sendNamed(*t, "ApplyDamage", 6);
  double at = engine->time().time();
  sp::sendNamed(*t, "ApplyDamage", 6);  // a second blow does not bring it forward
  engine->runGameSeconds(4.9);
  EXPECT_TRUE(t);
  while (t && engine->time().time() - at < 6.0) engine->frame();
  EXPECT_FALSE(t);
  EXPECT_NEAR(engine->time().time() - at, 5.0, 0.05);
}

TEST_F(SimpleTargetsTest, AWayPointMoverVisitsItsLoopInOrderSwitchingWithinTwoUnits) {
  loadTestScene([](sp::Scene& s) {
    sp::SceneObject& car = s.createObject("Patrol");
    auto& m = car.addComponent<SimpleWayPointMovement>();
    m.speed = 8.f;
    for (Vec3 p : {Vec3(0.f, 0.f, 20.f), Vec3(20.f, 0.f, 20.f), Vec3(20.f, 0.f, 0.f)}) {
      sp::SceneObject& w = s.createObject("WayPoint");
      w.transform().setPosition(p);
      m.carWayPoints.push_back(&w.transform());
    }
    s.createObject("Idle").addComponent<SimpleWayPointMovement>();
  });
  auto* m = engine->findObject("Patrol")->getComponent<SimpleWayPointMovement>();
  std::vector<int> visited{m->currentWayPoint};
  float switchDistance = 0.f;
  for (int i = 0; i < 60 * 20 && visited.size() < 5; ++i) {
    Vec3 before = m->transform().position();
    int was = m->currentWayPoint;
    engine->frame();
    if (m->currentWayPoint != was) {
      visited.push_back(m->currentWayPoint);
      switchDistance =
          std::max(switchDistance,
                   sp::math::distance(m->transform().position(), m->carWayPoints[was]->position()));
    }
    float stepped = sp::math::distance(before, m->transform().position());
    EXPECT_LE(stepped, 8.f * (1.f / 60.f) * 2.f + 1e-3f) << "no faster than its speed";
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_LT(switchDistance, 2.f);
  EXPECT_GT(switchDistance, 1.5f) << "switches before reaching the point";
  auto* idle = engine->findObject("Idle");
  EXPECT_TRUE(sp::math::approx(idle->transform().position(), Vec3(0.f))) << "no way points";
}

TEST_F(SimpleTargetsTest, TyresSpinAboutTheirRightAxisAtOneFiftyDegreesASecond) {
  loadTestScene([](sp::Scene& s) {
    sp::SceneObject& car = s.createObject("Patrol");
    auto& m = car.addComponent<SimpleWayPointMovement>();
    m.tyres.push_back(&car.createChild("Tyre").transform());
  });
  auto* m = engine->findObjectOfType<SimpleWayPointMovement>();
  engine->frame();
  m->RotateTyres();
  float deg = sp::math::angle(m->tyres[0]->localRotation(), sp::math::identity());
  EXPECT_NEAR(deg, 150.f / 60.f, 0.01f);
  EXPECT_GT(std::abs(m->tyres[0]->localRotation().x), 0.01f) << "about x";
}

}  // namespace
