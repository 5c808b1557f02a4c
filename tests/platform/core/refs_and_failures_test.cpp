/*
 * Checks that a reference goes empty when its target is destroyed, that using an empty one throws
 * an exception naming the field, and that an exception ends only the hook or delayed call it came
 * from. Thrower fails in its update while Counter shows that other updates still run. The captured
 * log proves the failure was reported.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "test_support.h"

namespace {

class Thrower : public sp::Component {
  SP_COMPONENT(Thrower)
 public:
  // The text is the field name that the exception and the log line carry.
  sp::Ref<sp::SceneObject> target{"target"};
  // Stays 0 as long as the throw leaves the hook before the increment.
  int reached = 0;
  void onUpdate() override {
    target->setName("x");  // empty: throws, the loop logs and goes on
    ++reached;
  }
};

class Counter : public sp::Component {
  SP_COMPONENT(Counter)
 public:
  int updates = 0;
  void onUpdate() override { ++updates; }
};

using RefTest = sptest::EngineTest;

TEST_F(RefTest, EmptyRefThrowsMissingReferenceNamingTheField) {
  sp::Ref<sp::SceneObject> r{"player"};
  EXPECT_FALSE(r);
  try {
    r->name();
    // Reached only if the empty reference failed to throw.
    FAIL();
  } catch (const sp::MissingReference& e) {
    EXPECT_EQ(e.field(), "player");
  }
}

TEST_F(RefTest, MissingReferenceEndsOnlyThatHookAndIsLogged) {
  Thrower* t = nullptr;
  Counter* c = nullptr;
  loadTestScene([&](sp::Scene& s) {
    t = &s.createObject("T").addComponent<Thrower>();
    c = &s.createObject("C").addComponent<Counter>();
  });
  engine->runFrames(3);
  EXPECT_EQ(t->reached, 0);
  EXPECT_EQ(c->updates, 3);
  // The failing component is not switched off: it throws again in each of the three frames, giving
  // one line per frame.
  EXPECT_EQ(log->count("T (Thrower).onUpdate: MissingReference: target"), 3);
}

TEST_F(RefTest, RefsToComponentsAndTransformsGoEmptyWithTheirObject) {
  sp::SceneObject* o = nullptr;
  loadTestScene([&](sp::Scene& s) { o = &s.createObject("O"); });
  Counter& c = o->addComponent<Counter>();
  sp::Ref<Counter> rc(c);
  sp::Ref<sp::Transform> rt(o->transform());
  // A reference to the derived type converts to one of the base type and must track the same
  // object.
  sp::Ref<sp::Component> base = rc;
  engine->destroy(*o);
  engine->frame();
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rt);
  EXPECT_FALSE(base);
  // The emptied reference throws instead of touching freed memory.
  EXPECT_THROW(rt->position(), sp::MissingReference);
}

TEST_F(RefTest, DestroyingOneComponentLeavesTheObject) {
  sp::SceneObject* o = nullptr;
  loadTestScene([&](sp::Scene& s) { o = &s.createObject("O"); });
  sp::Ref<Counter> rc(o->addComponent<Counter>());
  // Passing the component instead of its object removes just that component; the object stays
  // alive without it.
  engine->destroy(*rc);
  engine->frame();
  EXPECT_FALSE(rc);
  EXPECT_EQ(o->getComponent<Counter>(), nullptr);
  EXPECT_TRUE(o->isAlive());
}

TEST_F(RefTest, ExceptionInADelayedCallIsLoggedAndTheNextFrameRuns) {
  Counter* c = nullptr;
  loadTestScene([&](sp::Scene& s) { c = &s.createObject("C").addComponent<Counter>(); });
  // Even with a delay of 0 the call is run by the frame loop, which catches the exception, so the
  // counter still gets both updates.
  c->callLater("Boom", 0.f, [] { throw std::runtime_error("bad thing"); });
  engine->runFrames(2);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "C (Counter).delayed call failed: bad thing"));
  EXPECT_EQ(c->updates, 2);
}

}  // namespace
