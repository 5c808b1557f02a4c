#include <gtest/gtest.h>

#include "city/guidance/pointing_arrow.h"
#include "city/guidance/vicinity_markers.h"
#include "city_fixture.h"
#include "combat/enemies/arrow_script.h"
#include "combat/enemies/humanoid_ai.h"
#include "platform/packages/minimap.h"

namespace {

using sp::Vec3;

class GuidanceTest : public sptest::CityTest {};

}  // namespace

namespace {
TEST_F(GuidanceTest, TheMissionArrowPointsAtTheFirstTargetByPriority) {
  struct Case {
    std::vector<std::string> present;
    bool parkingMarker;
    std::string expected;
  };
  const Case cases[] = {
      {{"ReachPoint(Clone)", "AiRobot1(Clone)"}, false, "AiRobot1(Clone)"},
      {{"AiRobot1(Clone)", "AiRobot2(Clone)"}, false, "AiRobot2(Clone)"},
      {{"ReachPoint(Clone)", "ReachPointWater(Clone)"}, false, "ReachPointWater(Clone)"},
      {{"ParkingPoint", "ReachPoint(Clone)"}, true, "ReachPoint(Clone)"},
      {{"ParkingPoint"}, true, "ParkingPoint"},
      {{"ParkingPoint"}, false, ""},
      {{"AiRobot1"}, false, ""},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    PointingArrow* arrow = nullptr;
    loadCity([&](sp::Scene& s) {
      float x = 10.f;
      for (const auto& n : c.present) {
        sp::SceneObject& o = s.createObject(n);
        o.transform().setPosition(Vec3(x, 0.f, 30.f));
        x += 20.f;
        if (n == "ParkingPoint" && c.parkingMarker) o.addComponent<sp::MinimapMarker>();
      }
      arrow = &s.createObject("MissionArrow").addComponent<PointingArrow>();
    });
    arrow->transform().setEulerAngles(Vec3(0.f, 180.f, 0.f));
    engine->runFrames(2);
    if (c.expected.empty()) {
      EXPECT_EQ(arrow->target(), nullptr);
      EXPECT_LT(arrow->transform().forward().z, -0.99f) << "keeps its rotation";
      continue;
    }
    ASSERT_NE(arrow->target(), nullptr) << c.expected;
    EXPECT_EQ(arrow->target()->name(), c.expected);
    Vec3 to = sp::math::normalize(arrow->target()->transform().position());
    EXPECT_GT(sp::math::dot(arrow->transform().forward(), to), 0.999f);
  }
}

TEST_F(GuidanceTest, ASirenPlaysWhenSomethingTaggedPlayerEntersIt) {
  struct Case {
    const char* tag;
    bool plays;
  };
  for (const Case& c : {Case{"Player", true}, Case{"PlayerCar", true}, Case{"Enemy", false}}) {
    TurnOnInVicinity* siren = nullptr;
    sp::SceneObject* visitor = nullptr;
    loadCity([&](sp::Scene& s) {
      sp::SceneObject& o = s.createObject("Siren");
      o.createChild("Light");
      o.addComponent<sp::SphereCollider>(3.f, Vec3(0.f), true);
      siren = &o.addComponent<TurnOnInVicinity>();
      siren->audiosource = &o.addComponent<sp::AudioSource>();
      siren->audioclip = sp::clips::siren("siren");
      visitor = &addPlayer(s, Vec3(0.f, 0.f, 20.f), "Visitor");
      visitor->setTag(c.tag);
    });
    engine->frame();
    visitor->transform().setPosition(Vec3(0.f, 0.f, 1.f));
    engine->runFrames(3);
    EXPECT_EQ(siren->audiosource->oneShotCount(), c.plays ? 1u : 0u) << c.tag;
  }
}

TEST_F(GuidanceTest, TheTrafficSpawnerRidesOnEachAnnouncedForm) {
  sp::SceneObject *spawner = nullptr, *car = nullptr, *robot = nullptr;
  loadCity([&](sp::Scene& s) {
    car = &s.createObject("Car");
    car->transform().setPosition(Vec3(30.f, 0.f, 0.f));
    car->transform().setEulerAngles(Vec3(0.f, 90.f, 0.f));
    robot = &s.createObject("Robot");
    robot->transform().setPosition(Vec3(-30.f, 0.f, 5.f));
    spawner = &s.createObject("TrafficSpawner");
    spawner->transform().setPosition(Vec3(1.f, 2.f, 3.f));
    s.createObject("Rider").addComponent<SetSpawnerChildOfActiveCameraAtRuntime>().trafficSpawner =
        &spawner->transform();
  });
  for (sp::SceneObject* form : {car, robot, car}) {
    city::activePlayerEvent().raise(&form->transform());
    EXPECT_EQ(spawner->parent(), form);
    EXPECT_EQ(spawner->transform().localPosition(), Vec3(0.f));
    EXPECT_TRUE(sp::math::approx(spawner->transform().position(), form->transform().position()));
    EXPECT_EQ(spawner->transform().localRotation(), sp::math::identity());
  }
}

}  // namespace

namespace {

TEST_F(GuidanceTest, TheEnemyArrowHidesTheFrameItsSoldierGoesAndPointsAtTheNextOneAfter) {
  ArrowScript* arrow = nullptr;
  std::vector<sp::SceneObject*> soldiers;
  loadCity([&](sp::Scene& s) {
    for (float x : {20.f, -30.f}) {
      sp::SceneObject& o = s.createObject("Soldier");
      o.transform().setPosition(Vec3(x, 0.f, 10.f));
      o.addComponent<HumanoidAi>();
      soldiers.push_back(&o);
    }
    sp::SceneObject& a = s.createObject("EnemyArrow");
    a.createChild("Model");
    arrow = &a.addComponent<ArrowScript>();
  });
  engine->runFrames(2);
  sp::SceneObject& model = *arrow->object().child(0);
  ASSERT_EQ(arrow->target.get(), soldiers[0]);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_GT(sp::math::dot(arrow->transform().forward(), sp::math::normalize(Vec3(20, 0, 10))),
            0.999f);
  soldiers[0]->setActive(false);
  engine->frame();
  EXPECT_FALSE(model.activeSelf()) << "hidden the frame its soldier went";
  EXPECT_EQ(arrow->target.get(), nullptr);
  engine->frame();
  EXPECT_EQ(arrow->target.get(), soldiers[1]);
  EXPECT_TRUE(model.activeSelf());
  soldiers[1]->setActive(false);
  engine->runFrames(2);
  EXPECT_FALSE(model.activeSelf()) << "no soldier, no arrow";
}

}  // namespace
