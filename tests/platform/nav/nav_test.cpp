/*
 * Builds small worlds out of box colliders, makes a navigation mesh from them and checks
 * nearest-point queries, paths and agent motion against it. A scene is loaded first, the mesh is
 * built from it, and only then is a destination set, since an agent is refused one while there is
 * no mesh. Agents move as the engine steps frames, so the motion tests either step single frames
 * and check each one or run a stretch of game time and compare positions. The closing tests carry
 * a mesh over to a new engine as bytes and cover the refusals.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "test_support.h"

using namespace sp;

namespace {

class TriggerCount : public Component {
  SP_COMPONENT(TriggerCount)
 public:
  int begins = 0;
  void onTriggerBegin(Collider&) override { ++begins; }
};

// `pos` is the centre and `size` the full extent: the ground at y -0.5 with height 1 has its top
// at y = 0, and the block at y 2 with height 4 stands on it and ends at 4. The returned reference
// lets a caller add more components.
SceneObject& block(Scene& s, const std::string& name, const Vec3& pos, const Vec3& size,
                   bool trigger = false) {
  auto& o = s.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>(size, Vec3(0.f), trigger);
  return o;
}

// Ground 40 × 40 with one 10 × 4 × 10 block in the middle.
void blockLayout(Scene& s) {
  block(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  block(s, "Block", {0, 2, 0}, {10, 4, 10});
}

class NavTest : public sptest::EngineTest {
 protected:
  // Looked up at each call instead of being kept, because makeEngine can put another engine, with
  // its own Navigation, in place.
  Navigation& nav() { return Navigation::of(*engine); }
};

TEST_F(NavTest, MeshFromBlocksAnswersNearestPointQueries) {
  loadTestScene(blockLayout);
  ASSERT_TRUE(nav().buildFromScene());
  EXPECT_GT(nav().mesh()->polygonCount(), 0);
  struct Case {
    Vec3 point;
    float maxDistance;
    bool found;
  };
  // The block spans -5 to 5 in x and z. From its centre the nearest side is 5 away, beyond a reach
  // of 1; from z = 4 it is 1 away, so a reach of 3 also covers the margin kept for the agent. The
  // ground ends at x = 20, 40 short of the last point.
  const Case cases[] = {
      {{-15, 0, -15}, 1.f, true},                                   // on the street
      {{-15, 0.5f, -15}, 1.f, true}, {{-15, 20, -15}, 2.f, false},  // far above
      {{0, 0, 0}, 1.f, false},   // inside the block, edge out of reach
      {{0, 0, 4}, 3.f, true},    // inside near a side: the street beyond is in reach
      {{0, 4, 0}, 0.5f, true},   // the roof is walkable too
      {{60, 0, 0}, 5.f, false},  // beyond the ground
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y) + "," +
                 std::to_string(c.point.z));
    Vec3 out;
    ASSERT_EQ(nav().samplePosition(c.point, c.maxDistance, out), c.found)
        << out.x << "," << out.y << "," << out.z;
    // The small slack takes up float rounding at the edge of the reach.
    if (c.found) EXPECT_LE(glm::length(out - c.point), c.maxDistance + 1e-4f);
  }
  // Points inside the block are pushed out past its side by the agent radius.
  Vec3 out;
  ASSERT_TRUE(nav().samplePosition({0, 0, 4}, 3.f, out));
  // The side lies at z = 5; the 0.3 is a lower bound for the margin the mesh keeps from it.
  EXPECT_GE(out.z, 5.f + 0.3f);
  std::vector<Vec3> path;
  ASSERT_TRUE(nav().findPath({-12, 0, 0}, {12, 0, 0}, path));
  // A straight way would need only its two ends, so a third point proves a corner.
  EXPECT_GE(path.size(), 3u) << "the path turns round the block";
}

TEST_F(NavTest, AgentWalksRoundTheBlockAndStopsWithinItsStoppingDistance) {
  NavAgent* agent = nullptr;
  TriggerCount* zone = nullptr;
  loadTestScene([&](Scene& s) {
    blockLayout(s);
    // The zone covers x 8.5 to 9.5 and z -3 to 3. The agent comes round a corner of the block and
    // heads for x = 12, stopping near 10.5, so it crosses the whole zone before it halts.
    zone = &block(s, "Goal", {9, 1, 0}, {1, 2, 6}, true).addComponent<TriggerCount>();
    auto& o = s.createObject("Soldier");
    o.transform().setPosition({-12, 0, 0});
    o.addComponent<CapsuleCollider>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    agent = &o.addComponent<NavAgent>();
    agent->speed = 5.f;
    agent->stoppingDistance = 1.5f;
  });
  ASSERT_TRUE(nav().buildFromScene());
  // The scene code adds no Rigidbody, so this one came along with the components it did add.
  ASSERT_NE(agent->getComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(agent->getComponent<Rigidbody>()->isKinematic());
  const Vec3 target{12, 0, 0};
  ASSERT_TRUE(agent->setDestination(target));
  float widest = 0.f;
  // The frame limit, 20 seconds at 60 frames a second, ends the loop if the agent never arrives;
  // the hasPath check after it then fails.
  for (int i = 0; i < 60 * 20 && agent->hasPath(); ++i) {
    engine->frame();
    Vec3 p = agent->transform().position();
    widest = std::max(widest, std::abs(p.z));
    ASSERT_FALSE(std::abs(p.x) < 5.f && std::abs(p.z) < 5.f) << "walked through the block";
  }
  EXPECT_FALSE(agent->hasPath());
  float left = glm::length(agent->transform().position() - target);
  EXPECT_LE(left, 1.5f + 0.2f);
  EXPECT_GE(left, 1.0f) << "stops at its stopping distance, not on the point";
  // The block's sides are at z = 5 and -5, so a greater sideways distance shows the detour.
  EXPECT_GT(widest, 5.f);
  EXPECT_EQ(agent->remainingDistance(), 0.f);
  // Facing the way it walked (towards +x at the end).
  EXPECT_GT(agent->transform().forward().x, 0.3f);
  // Its body went through the trigger before the goal.
  EXPECT_EQ(zone->begins, 1);
  // Standing still afterwards.
  Vec3 at = agent->transform().position();
  engine->runGameSeconds(1.0);
  EXPECT_LT(glm::length(agent->transform().position() - at), 0.05f);
}

TEST_F(NavTest, StopHoldsTheAgentAndResumeGoesOn) {
  NavAgent* agent = nullptr;
  loadTestScene([&](Scene& s) {
    block(s, "Ground", {0, -0.5f, 0}, {60, 1, 10});
    auto& o = s.createObject("Civilian");
    o.transform().setPosition({-25, 0, 0});
    agent = &o.addComponent<NavAgent>();
    // A high acceleration brings the agent to full speed almost at once, so the distances below
    // hardly depend on the start.
    agent->acceleration = 100.f;
  });
  ASSERT_TRUE(nav().buildFromScene());
  ASSERT_TRUE(agent->setDestination({25, 0, 0}));
  engine->runGameSeconds(2.0);
  float x1 = agent->transform().position().x;
  EXPECT_GT(x1, -25.f + 5.f);
  // The way is a straight line along x, so what remains is simply the difference in x.
  EXPECT_NEAR(agent->remainingDistance(), 25.f - x1, 0.5f);
  agent->stop();
  EXPECT_TRUE(agent->isStopped());
  // Half a second to come to rest before the reference position is taken.
  engine->runGameSeconds(0.5);
  float x2 = agent->transform().position().x;
  engine->runGameSeconds(2.0);
  EXPECT_NEAR(agent->transform().position().x, x2, 0.05f);
  // Stopping keeps the path, which is why resume needs no new destination.
  EXPECT_TRUE(agent->hasPath());
  agent->resume();
  engine->runGameSeconds(2.0);
  EXPECT_GT(agent->transform().position().x, x2 + 3.f);
  // Moving the object by code puts the agent there.
  agent->transform().setPosition({-20, 0, 2});
  // One frame is enough to show the agent going on from the new place instead of snapping back to
  // its old one; the limit of -19 leaves room for a single step.
  engine->frame();
  EXPECT_LT(agent->transform().position().x, -19.f);
}

TEST_F(NavTest, AgentTurnsTowardsItsWayNoFasterThanItsAngularSpeed) {
  struct Case {
    const char* name;
    float startYaw;  // degrees about the vertical; 0 faces +z
    Vec3 destination;
  };
  // Yaw 90 faces +x, so a destination on -x is a half turn away, which takes 2 seconds at 90
  // degrees a second.
  const Case cases[] = {
      {"quarter turn to -x", 0.f, {-25, 0, 0}},
      {"half turn to -x", 90.f, {-25, 0, 0}},
      {"quarter turn to -z", 90.f, {0, 0, -25}},
      {"stays facing +z", 0.f, {0, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = nullptr;
    loadTestScene([&](Scene& s) {
      block(s, "Ground", {0, -0.5f, 0}, {60, 1, 60});
      auto& o = s.createObject("Soldier");
      o.transform().setRotation(math::fromEuler({0.f, c.startYaw, 0.f}));
      agent = &o.addComponent<NavAgent>();
      agent->angularSpeed = 90.f;
    });
    ASSERT_TRUE(nav().buildFromScene());
    ASSERT_TRUE(agent->setDestination(c.destination));
    Quat before = agent->transform().rotation();
    for (int i = 0; i < 180; ++i) {
      engine->frame();
      Quat now = agent->transform().rotation();
      // At 60 frames a second the limit is 1.5 degrees a frame; the 0.05 covers rounding.
      ASSERT_LE(math::angle(before, now), 90.f * engine->time().deltaTime() + 0.05f)
          << "frame " << i;
      before = now;
    }
    Vec3 way = glm::normalize(c.destination);
    // A dot product of 0.999 is an angle of about 2.6 degrees.
    EXPECT_GT(glm::dot(agent->transform().forward(), way), 0.999f);
    EXPECT_NEAR(agent->transform().forward().y, 0.f, 1e-4f);
  }
}

TEST_F(NavTest, CachedMeshLoadsAndTornBytesAreRefused) {
  loadTestScene(blockLayout);
  ASSERT_TRUE(nav().buildFromScene());
  // The bytes are held here because makeEngine below replaces the engine they came from.
  std::vector<std::uint8_t> bytes = nav().mesh()->data();
  Vec3 before;
  ASSERT_TRUE(nav().samplePosition({0, 0, 4}, 3.f, before));

  makeEngine();
  // This scene is loaded without the block layout, so the answers below can only come from the
  // loaded bytes.
  loadTestScene();
  Navigation& fresh = Navigation::of(*engine);
  EXPECT_FALSE(fresh.hasMesh());
  ASSERT_TRUE(fresh.load(bytes));
  Vec3 after;
  ASSERT_TRUE(fresh.samplePosition({0, 0, 4}, 3.f, after));
  EXPECT_EQ(before, after);

  std::vector<std::uint8_t> torn(bytes.begin(), bytes.begin() + bytes.size() / 2);
  EXPECT_FALSE(fresh.load(torn));
  EXPECT_TRUE(log->contains("torn"));
  // Junk of the full length, so a check of the size alone would not refuse it.
  std::vector<std::uint8_t> junk(bytes.size(), 0x5a);
  EXPECT_FALSE(fresh.load(junk));
  EXPECT_FALSE(fresh.load({}));
  EXPECT_TRUE(fresh.hasMesh()) << "a refused cache leaves the mesh in place";
}

TEST_F(NavTest, DestinationWithoutAMeshIsRefusedOnce) {
  NavAgent* agent = nullptr;
  loadTestScene([&](Scene& s) { agent = &s.createObject("Dragon").addComponent<NavAgent>(); });
  EXPECT_FALSE(agent->setDestination({5, 0, 5}));
  EXPECT_FALSE(agent->setDestination({5, 0, 5}));
  // Two refused calls leave one log line, so an agent asking again and again does not flood the
  // log.
  EXPECT_EQ(log->count("no navigation mesh"), 1);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(nav().build(NavGeometry{}));
  // Frames must also run through with an agent that has no mesh.
  engine->runGameSeconds(0.5);
}

}  // namespace
