// The Bullet side that platform modules (the car controller) reach through physics_internal.
#include <btBulletDynamicsCommon.h>

#include "physics_fixture.h"
#include "platform/physics/physics_internal.h"

using namespace phystest;

namespace {

struct CountingAction : btActionInterface {
  int steps = 0;
  void updateAction(btCollisionWorld*, btScalar) override { ++steps; }
  void debugDraw(btIDebugDraw*) override {}
};

TEST_F(PhysicsTest, BulletBodyAndItsActionsOutliveDeactivation) {
  SceneObject* car = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    car = &box(s, "PoliceCar", {0, 1, 0}, {2, 1, 4});
    car->addComponent<Rigidbody>(1200.f);
  });
  auto* rb = car->getComponent<Rigidbody>();
  btRigidBody* bullet = physics_internal::bulletBody(*rb);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(physics_internal::colliderOf(bullet), car->getComponent<Collider>());
  CountingAction action;
  physics_internal::addAction(*rb, &action);
  steps(3);
  EXPECT_EQ(action.steps, 3);
  // Transforming to the robot switches the car off: the action rests with it.
  car->setActive(false);
  steps(3);
  EXPECT_EQ(action.steps, 3);
  EXPECT_EQ(physics_internal::bulletBody(*rb), bullet);
  car->setActive(true);
  steps(2);
  EXPECT_EQ(action.steps, 5);
  EXPECT_EQ(physics_internal::bulletBody(*rb), bullet);
  EXPECT_EQ(physics_internal::colliderOf(bullet), car->getComponent<Collider>());
  // Kind and shape changes keep the Bullet body too.
  rb->setKinematic(true);
  car->addComponent<SphereCollider>(0.5f, Vec3(0, 1, 0));
  EXPECT_EQ(physics_internal::bulletBody(*rb), bullet);
  steps(1);
  EXPECT_EQ(action.steps, 6);
  physics_internal::removeAction(*rb, &action);
  steps(1);
  EXPECT_EQ(action.steps, 6);
  // Wheel rays skip the car's own hull.
  RaycastHit hit;
  ASSERT_TRUE(physics_internal::linecastIgnoring(world(), {0, 3, 0}, {0, -3, 0}, rb, hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  ASSERT_TRUE(world().linecast({0, 3, 0}, {0, -3, 0}, hit));
  EXPECT_EQ(hit.object, car);
}

}  // namespace
