/*
 * Builds small collider scenes and turns the physics notices they cause into strings a test can
 * compare. Recorder appends to one shared list in the order its callbacks run, box and ground
 * supply the colliders, and PhysicsTest advances the engine so that contacts happen. Only the
 * begin callbacks can run a test's own code, through the two optional hooks.
 */
#pragma once
// Small scenes for the physics tests: ground, boxes, and a component that records notices.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace phystest {

using namespace sp;

class Recorder : public Component {
  SP_COMPONENT(Recorder)
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // begin notices, in order
  std::function<void(Recorder&, Collider&)> onTrigger;
  std::function<void(Recorder&, const Collision&)> onCollision;

  // The notice is stored before the hook runs, so the hook already finds it at the back of both
  // lists.
  void onCollisionBegin(const Collision& c) override {
    events.push_back("CollisionBegin " + c.object->name());
    collisions.push_back(c);
    if (onCollision) onCollision(*this, c);
  }
  void onCollisionStay(const Collision& c) override {
    // Repeats collapse only while they are adjacent: one lasting contact leaves one entry, but two
    // objects touching at once can alternate and add many. A count of stays is therefore no count
    // of steps.
    if (events.empty() || events.back() != "CollisionStay " + c.object->name())
      events.push_back("CollisionStay " + c.object->name());
  }
  void onCollisionEnd(const Collision& c) override {
    events.push_back("CollisionEnd " + c.object->name());
  }
  void onTriggerBegin(Collider& c) override {
    events.push_back("TriggerBegin " + c.object().name());
    if (onTrigger) onTrigger(*this, c);
  }
  void onTriggerStay(Collider& c) override {
    if (events.empty() || events.back() != "TriggerStay " + c.object().name())
      events.push_back("TriggerStay " + c.object().name());
  }
  void onTriggerEnd(Collider& c) override { events.push_back("TriggerEnd " + c.object().name()); }

  bool saw(const std::string& e) const {
    for (auto& x : events)
      if (x == e) return true;
    return false;
  }
  int count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

inline SceneObject& box(Scene& s, const std::string& name, const Vec3& pos, const Vec3& size,
                        bool trigger = false) {
  auto& o = s.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>(size, Vec3(0.f), trigger);
  return o;
}

inline SceneObject& ground(Scene& s) {
  // Size is the full extent, so a height of 1 centred at -0.5 puts the top face at y = 0.
  return box(s, "Ground", {0, -0.5f, 0}, {100, 1, 100});
}

class PhysicsTest : public sptest::EngineTest {
 protected:
  PhysicsWorld& world() { return PhysicsWorld::of(*engine); }
  void steps(int n) {
    // Each frame is handed exactly one physics step of time.
    for (int i = 0; i < n; ++i) engine->frame(Clock::kPhysicsStep);
  }
};

}  // namespace phystest
