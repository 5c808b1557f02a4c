#include "physics_fixture.h"

using namespace phystest;

namespace {

// A street: ground, three blocks along +z, a trigger, a block on the "ignore queries" layer,
// and a car body with a child collider.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    loadTestScene([&](Scene& s) {
      ground(s);
      box(s, "Block1", {0, 1, 10}, {4, 2, 2});
      box(s, "Block2", {0, 1, 20}, {4, 2, 2});
      box(s, "Block3", {0, 1, 30}, {4, 2, 2});
      box(s, "Checkpoint", {0, 1, 5}, {4, 2, 1}, true);
      auto& ghost = box(s, "Ghost", {0, 1, 15}, {4, 2, 2});
      ghost.setLayer(kIgnoreQueriesLayer);
      auto& enemy = box(s, "EnemyWall", {0, 1, 25}, {4, 2, 2});
      enemy.setLayer(8);
      car = &s.createObject("Car");
      car->transform().setPosition({10, 1, 0});
      auto& rb = car->addComponent<Rigidbody>(1.f, BodyType::Kinematic);
      (void)rb;
      hull = &car->createChild("Hull");
      hull->addComponent<BoxCollider>(Vec3(2, 1, 4));
    });
  }
  SceneObject* car = nullptr;
  SceneObject* hull = nullptr;
};

TEST_F(QueryTest, RaysAndLinesFindTheFirstHit) {
  struct Case {
    Vec3 origin, dir;
    float length;
    std::uint32_t mask;
    bool triggers;
    const char* expect;  // "" for no hit
    float distance;
  };
  const Case cases[] = {
      {{0, 1, 0}, {0, 0, 1}, 100, kDefaultQueryMask, false, "Block1", 9},
      {{0, 1, 0}, {0, 0, 1}, 100, kDefaultQueryMask, true, "Checkpoint", 4.5f},
      {{0, 1, 0}, {0, 0, 1}, 8, kDefaultQueryMask, false, "", 0},           // too short
      {{0, 1, 12}, {0, 0, 1}, 100, kDefaultQueryMask, false, "Block2", 7},  // skips the ghost
      {{0, 1, 12}, {0, 0, 1}, 100, kAllLayers, false, "Ghost", 2},
      {{0, 1, 22}, {0, 0, 1}, 100, kDefaultQueryMask, false, "EnemyWall", 2},
      {{0, 1, 22}, {0, 0, 1}, 100, kDefaultQueryMask & ~layerBit(8), false, "Block3", 7},
      {{0, 1, 10}, {0, 0, 1}, 100, kDefaultQueryMask, false, "Block2", 9},  // starts inside
      {{0, 5, 10}, {0, -1, 0}, 100, kDefaultQueryMask, false, "Block1", 3},
      {{0, 5, 10}, {0, -1, 0}, 100, 0u, false, "", 0},
      {{0, 1, 40}, {0, 0, 1}, 100, kDefaultQueryMask, false, "", 0},
      {{0, 1, 0}, {0, 0, 0}, 100, kDefaultQueryMask, false, "", 0},  // no direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expect) + " from z=" + std::to_string(c.origin.z));
    RaycastHit hit;
    bool got = world().raycast(c.origin, c.dir, hit, c.length, c.mask, c.triggers);
    ASSERT_EQ(got, std::string(c.expect) != "");
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0.f,
                1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.dir)), -1.f, 1e-3f);
    // The same segment as a line.
    RaycastHit line;
    ASSERT_TRUE(world().linecast(c.origin, c.origin + glm::normalize(c.dir) * c.length, line,
                                 c.mask, c.triggers));
    EXPECT_EQ(line.collider, hit.collider);
  }
  // Every hit along a ray, nearest first (the ghost is on the ignored layer).
  auto all = world().raycastAll({0, 1, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].object->name(), "Block1");
  EXPECT_EQ(all[3].object->name(), "Block3");
}

TEST_F(QueryTest, HitsOnABodyNameTheBodysObjectAndTheCollidersObject) {
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.colliderObject, hull);
  EXPECT_EQ(hit.object, car);
  EXPECT_EQ(hit.rigidbody, car->getComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // A ray starting inside the hull passes out of it and finds the ground.
  ASSERT_TRUE(world().raycast({10, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  // Moving the car and stepping moves the hit.
  car->transform().setPosition({50, 1, 0});
  steps(1);
  EXPECT_FALSE(world().raycast({10, 5, 0}, {0, -1, 0}, hit, 3.f));
  EXPECT_TRUE(world().raycast({50, 5, 0}, {0, -1, 0}, hit, 5.f));
}

TEST_F(QueryTest, SphereOverlapListsCollidersInCreationOrder) {
  struct Case {
    Vec3 center;
    float radius;
    std::uint32_t mask;
    bool triggers;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {{0, 1, 15}, 6.f, kDefaultQueryMask, false, {"Ground", "Block1", "Block2"}},
      {{0, 1, 15}, 6.f, kAllLayers, false, {"Ground", "Block1", "Block2", "Ghost"}},
      {{0, 1, 15}, 6.f, ~layerBit(0), false, {"Ghost"}},  // only the ghost is off layer 0
      {{0, 1, 5}, 1.f, kDefaultQueryMask, false, {"Ground"}},
      {{0, 1, 5}, 1.f, kDefaultQueryMask, true, {"Ground", "Checkpoint"}},
      {{0, 5, 10}, 3.1f, kDefaultQueryMask, false, {"Block1"}},  // reaching the top
      {{0, 5, 10}, 1.9f, kDefaultQueryMask, false, {}},
      {{0, 1, 10}, 0.1f, kDefaultQueryMask, false, {"Block1"}},  // wholly inside
      {{10, 1, 0}, 0.5f, kDefaultQueryMask, false, {"Hull"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    std::vector<std::string> names;
    for (Collider* col : world().overlapSphere(c.center, c.radius, c.mask, c.triggers))
      names.push_back(col->object().name());
    EXPECT_EQ(names, c.expect);
    EXPECT_EQ(world().checkSphere(c.center, c.radius, c.mask, c.triggers), !c.expect.empty());
  }
  // The order is the order the colliders were made in, not where they stand.
  auto around = world().overlapBox({0, 1, 20}, {1, 0.5f, 11});
  ASSERT_EQ(around.size(), 4u);  // three blocks and the enemy wall
  for (std::size_t i = 1; i < around.size(); ++i)
    EXPECT_LT(around[i - 1]->creationOrder(), around[i]->creationOrder());
  EXPECT_EQ(around[3]->object().name(), "EnemyWall");
}

TEST_F(QueryTest, BoxCastSkipsWhatItStartsInAndHonoursMasksAndTriggers) {
  struct Case {
    Vec3 center;
    Vec3 half;
    float length;
    std::uint32_t mask;
    bool triggers;
    const char* expect;
    float distance;
  };
  const Case cases[] = {
      {{0, 1, 0}, {0.5f, 0.5f, 0.5f}, 100, kDefaultQueryMask, false, "Block1", 8.5f},
      {{0, 1, 0}, {0.5f, 0.5f, 0.5f}, 100, kDefaultQueryMask, true, "Checkpoint", 4.f},
      {{0, 1, 0}, {0.5f, 0.5f, 0.5f}, 5, kDefaultQueryMask, false, "", 0},
      // Starts overlapping Block1: it is skipped, Block2 is next.
      {{0, 1, 10}, {0.5f, 0.5f, 0.5f}, 100, kDefaultQueryMask, false, "Block2", 8.5f},
      {{0, 1, 12}, {0.5f, 0.5f, 0.5f}, 100, kAllLayers, false, "Ghost", 1.5f},
      // Wide enough to clip the car's hull beside the street.
      {{0, 1, -10}, {9.5f, 0.25f, 0.5f}, 100, kDefaultQueryMask, false, "Car", 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expect) + " from z=" + std::to_string(c.center.z));
    RaycastHit hit;
    // Lifted off the ground so the ground is not met; the boxes start above it.
    bool got = world().boxCast(c.center, c.half, {0, 0, 1}, hit, math::identity(), c.length, c.mask,
                               c.triggers);
    ASSERT_EQ(got, std::string(c.expect) != "");
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 0.05f);
  }
  RaycastHit hit;
  ASSERT_TRUE(world().sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 100.f));
  EXPECT_EQ(hit.object->name(), "Block1");
  EXPECT_NEAR(hit.distance, 8.5f, 0.05f);
}

}  // namespace

namespace phystest {

// A ray starting outside a capsule must meet it; one starting inside skips it.
TEST_F(PhysicsTest, RaysMeetCapsulesAndSkipOnlyTheOnesTheyStartIn) {
  loadTestScene([&](Scene& s) {
    for (int axis = 0; axis < 3; ++axis) {
      SceneObject& o = s.createObject("Capsule" + std::to_string(axis));
      o.transform().setPosition({axis * 5.f, 0, 0});
      o.addComponent<CapsuleCollider>(0.4f, 1.8f, Vec3(0, 0.9f, 0), axis);
    }
  });
  PhysicsWorld& w = PhysicsWorld::of(*engine);
  for (int axis = 0; axis < 3; ++axis) {
    RaycastHit hit;
    ASSERT_TRUE(w.raycast({axis * 5.f, 0.9f, 5.f}, {0, 0, -1}, hit, 10.f)) << "axis " << axis;
    EXPECT_EQ(hit.object->name(), "Capsule" + std::to_string(axis));
    float face = axis == 2 ? 0.9f : 0.4f;  // the z capsule is long along the ray
    EXPECT_NEAR(hit.point.z, face, 0.01f) << "axis " << axis;
    EXPECT_FALSE(w.raycast({axis * 5.f, 0.9f, 0.f}, {0, 0, -1}, hit, 10.f)) << "starts inside";
  }
}

}  // namespace phystest
