#pragma once
// Small scenes for the package tests: flat ground, boxes, a way-point loop.
#include "ground_fixture.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace sptest {

inline sp::SceneObject& addBox(sp::Scene& s, std::string name, const sp::Vec3& center,
                               const sp::Vec3& size, bool trigger = false) {
  sp::SceneObject& b = s.createObject(std::move(name));
  b.transform().setPosition(center);
  b.addComponent<sp::BoxCollider>(size, sp::Vec3(0.f), trigger);
  return b;
}

// A rectangular loop of way points (corners and mid-points), clockwise seen from above.
inline sp::WaypointContainer& addLoop(sp::Scene& s, std::string name, const sp::Vec3& center,
                                      float halfX, float halfZ) {
  sp::SceneObject& o = s.createObject(std::move(name));
  auto& c = o.addComponent<sp::WaypointContainer>();
  const sp::Vec3 pts[] = {{-halfX, 0, -halfZ}, {-halfX, 0, 0}, {-halfX, 0, halfZ}, {0, 0, halfZ},
                          {halfX, 0, halfZ},   {halfX, 0, 0},  {halfX, 0, -halfZ}, {0, 0, -halfZ}};
  for (const auto& p : pts) c.addPoint(center + p);
  return c;
}

class PackagesTest : public EngineTest {
 protected:
  sp::Input& input() { return sp::Input::of(*engine); }
  sp::PhysicsWorld& world() { return sp::PhysicsWorld::of(*engine); }
};

}  // namespace sptest
