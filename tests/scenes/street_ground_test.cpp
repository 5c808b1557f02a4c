// The city's street ground holds what is knocked hard against it: a car slammed down or
// shoved in by a kinematic walker ends on the street, never under it.
#include <gtest/gtest.h>

#include "level/content/level_content.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/city_builder.h"
#include "test_support.h"

namespace {

using sp::Vec3;

class StreetGroundTest : public sptest::EngineTest {};

TEST_F(StreetGroundTest, ACarKnockedHardAgainstTheStreetStaysOnIt) {
  struct Case {
    const char* what;
    Vec3 start;
    Vec3 velocity;
  };
  const Case cases[] = {
      {"slammed straight down", Vec3(0.f, 1.5f, 0.f), Vec3(0.f, -80.f, 0.f)},
      {"knocked back and down", Vec3(0.f, 1.f, 0.f), Vec3(-30.f, -60.f, 10.f)},
      {"left half sunk by a push", Vec3(0.f, -0.2f, 0.f), Vec3(0.f)},
  };
  const CityLayout layout = builtInCity();
  const Vec3 street(layout.columns.front() - 6.f, 0.f, layout.rows.front() - 6.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadTestScene([&](sp::Scene& s) {
      scenes::gameplay::buildCity(s, layout);
      sp::SceneObject& car = s.createObject("Car");
      car.transform().setPosition(street + c.start);
      sp::addCar(car);
    });
    sp::Rigidbody* body = engine->findObject("Car")->getComponent<sp::Rigidbody>();
    body->setVelocity(c.velocity);
    engine->runGameSeconds(3.0);
    EXPECT_GT(body->object().transform().position().y, 0.f);
    EXPECT_LT(std::abs(body->velocity().y), 1.f) << "at rest on the street";
  }
}

}  // namespace
