/*
 * Checks how bodies and colliders behave in a running engine, from falling and sleeping through
 * code-driven moves and explosion pushes to the question of which body owns a collider. Tests
 * build their objects in the scene, often keeping raw pointers taken inside the loadTestScene
 * callback, then advance time with runGameSeconds or steps and read the state back. Where a call
 * has to act at once, such as activating an object or adding a body, the check comes before any
 * time passes, so moving a step in between would weaken it.
 */
#include "physics_fixture.h"

using namespace phystest;

namespace {

TEST_F(PhysicsTest, BoxFallsAndRestsOnTheGround) {
  Rigidbody* body = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    auto& crate = box(s, "Crate", {0, 5, 0}, {1, 1, 1});
    body = &crate.addComponent<Rigidbody>(2.f);
  });
  engine->runGameSeconds(0.5);
  EXPECT_LT(body->position().y, 4.f);
  EXPECT_LT(body->velocity().y, -1.f);
  engine->runGameSeconds(4.0);
  // The crate is 1 high, so at rest its centre sits half of that above the ground surface at 0.
  EXPECT_NEAR(body->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.f, 0.05f);
  EXPECT_TRUE(body->isSleeping());
  // A push wakes it; keepAwake keeps it from sleeping again.
  body->setKeepAwake(true);
  body->addForce({0, 0, 50}, ForceMode::Impulse);
  // Checked before any step runs, so the impulse itself has to wake the body.
  EXPECT_FALSE(body->isSleeping());
  // The 4.5 seconds run earlier were enough for the crate to fall, settle and go to sleep, so
  // being awake after 5 more shows keepAwake at work.
  engine->runGameSeconds(5.0);
  EXPECT_FALSE(body->isSleeping());
  EXPECT_GT(body->position().z, 1.f);
}

TEST_F(PhysicsTest, BodySettingsTakeEffect) {
  Rigidbody *floating = nullptr, *kin = nullptr, *frozen = nullptr, *later = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    floating = &box(s, "Balloon", {0, 5, 0}, {1, 1, 1}).addComponent<Rigidbody>();
    floating->setUseGravity(false);
    kin = &box(s, "Lift", {5, 5, 0}, {1, 1, 1}).addComponent<Rigidbody>(1.f, BodyType::Kinematic);
    frozen = &box(s, "Robot", {10, 0.5f, 0}, {1, 1, 1}).addComponent<Rigidbody>();
    frozen->setFreezeRotation(true);
    auto& off = box(s, "Later", {20, 5, 0}, {1, 1, 1});
    later = &off.addComponent<Rigidbody>();
    // Switched off within the same callback that adds the body, so the body begins outside the
    // world.
    off.setActive(false);
  });
  later->setVelocity({1, 0, 0});  // kept while out of the world
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(floating->position().y, 5.f, 1e-3f);
  EXPECT_NEAR(kin->position().y, 5.f, 1e-3f);
  // A kinematic body follows its transform and reports that movement as its velocity.
  for (int i = 0; i < 10; ++i) {
    kin->movePosition(kin->position() + Vec3(0, 0, 0.1f));
    steps(1);
  }
  // Each pass moves the body 0.1 and runs one step. With a step of 0.02 s that is 0.1 / 0.02 = 5
  // along z.
  EXPECT_NEAR(kin->velocity().z, 5.f, 0.1f);
  // Frozen rotation: a torque does nothing, an off-centre push only moves it.
  frozen->addTorque({0, 100, 0}, ForceMode::Impulse);
  // A push of 10 along z, applied 0.5 to the side along x, would give a turning impulse of 5 about
  // y if rotation were free.
  frozen->addForceAtPosition({0, 0, 10}, frozen->position() + Vec3(0.5f, 0, 0), ForceMode::Impulse);
  engine->runGameSeconds(0.5);
  EXPECT_NEAR(math::angle(frozen->rotation(), math::identity()), 0.f, 0.01f);
  // The body of an inactive object joins the world when it is activated.
  EXPECT_FALSE(later->inWorld());
  // No step runs between this call and the checks, so the body must join immediately, and the
  // velocity set while it was inactive is read before gravity or a contact can change it.
  later->object().setActive(true);
  EXPECT_TRUE(later->inWorld());
  EXPECT_NEAR(later->velocity().x, 1.f, 1e-4f);
  // Switching kinematic on freezes it in place; off lets it fall.
  floating->setKinematic(true);
  // Gravity is turned on while the body is kinematic, so staying at 5 shows that the kinematic
  // state holds it, not the earlier lack of gravity.
  floating->setUseGravity(true);
  engine->runGameSeconds(0.5);
  EXPECT_NEAR(floating->position().y, 5.f, 1e-3f);
  floating->setKinematic(false);
  engine->runGameSeconds(0.5);
  EXPECT_LT(floating->position().y, 4.5f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByCodeMovesItThere) {
  Rigidbody* body = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    body = &box(s, "Car", {0, 0.5f, 0}, {1, 1, 1}).addComponent<Rigidbody>();
  });
  engine->runGameSeconds(0.2);
  // This writes the transform, not the body. The following run has to carry the new place into the
  // world instead of writing the body's old place back.
  body->object().transform().setPosition({30, 0.5f, 0});
  engine->runGameSeconds(0.2);
  EXPECT_NEAR(body->position().x, 30.f, 0.01f);
  body->setPosition({-30, 0.5f, 0});
  EXPECT_TRUE(world().raycast({-30, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
  // Bodies without gravity at distances along +x from the centre.
  struct Case {
    float distance;
    float expectedSpeed;  // force 100, radius 10, mass 1, one impulse
  };
  // The speed falls off linearly as 100 × (1 − distance / 10): 2.5 gives 75, 9 gives 10, and 10.5
  // is past the radius and gives 0. Distance is taken to the body's position, not to the sphere's
  // surface, which for 2.5 would give 77.5 and miss the tolerance.
  const Case cases[] = {{0.f, 100.f}, {2.5f, 75.f}, {5.f, 50.f}, {9.f, 10.f}, {10.5f, 0.f}};
  std::vector<Rigidbody*> bodies;
  loadTestScene([&](Scene& s) {
    int i = 0;
    for (const Case& c : cases) {
      auto& o = s.createObject("Debris" + std::to_string(i));
      // Rows lie 50 apart along z and each blast has a radius of 10, so a blast reaches only the
      // body in its own row.
      o.transform().setPosition({c.distance, 0, i * 50.f});
      o.addComponent<SphereCollider>(0.25f);
      auto& b = o.addComponent<Rigidbody>(1.f);
      b.setUseGravity(false);
      bodies.push_back(&b);
      ++i;
    }
  });
  for (std::size_t i = 0; i < bodies.size(); ++i)
    bodies[i]->addExplosionForce(100.f, {0, 0, i * 50.f}, 10.f, 0.f, ForceMode::Impulse);
  steps(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    EXPECT_NEAR(glm::length(bodies[i]->velocity()), cases[i].expectedSpeed, 0.5f);
    // A body at the very centre has no direction away from it, and one outside the radius has no
    // velocity to normalise, so both are left out of the direction check.
    if (cases[i].distance > 0.f && cases[i].expectedSpeed > 0.f) {
      Vec3 v = glm::normalize(bodies[i]->velocity());
      EXPECT_NEAR(v.x, 1.f, 1e-3f);  // straight away from the centre
    }
  }
  // The upward modifier lowers the centre, so the push gains an upward part.
  bodies[2]->setVelocity(Vec3(0.f));
  // The first blast has already carried this body along x. It goes back to 5 from its centre in
  // row 2 (z = 100) with no speed, so that the second push is measured alone.
  bodies[2]->setPosition({5, 0, 100});
  bodies[2]->addExplosionForce(100.f, {0, 0, 100.f}, 10.f, 5.f, ForceMode::Impulse);
  steps(1);
  Vec3 v = bodies[2]->velocity();
  EXPECT_GT(v.y, 0.f);
  EXPECT_NEAR(v.x, v.y, 0.5f);  // centre lowered by 5 at 5 along x: 45 degrees up
  // The strength still comes from the distance to the centre as given, 100 × (1 − 5 / 10) = 50.
  // Measured from the lowered centre, about 7.07 away, it would be only about 29.
  EXPECT_NEAR(glm::length(v), 50.f, 0.5f);
}

TEST_F(PhysicsTest, AddingABodyTakesOverTheCollidersBelowIt) {
  SceneObject *car = nullptr, *door = nullptr, *handle = nullptr, *turret = nullptr;
  Rigidbody* carBody = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    car = &box(s, "EnemyCar", {0, 2, 0}, {2, 1, 4});
    carBody = &car->addComponent<Rigidbody>(100.f);
    door = &car->createChild("Door");
    door->transform().setLocalPosition({1.2f, 0, 0});
    door->addComponent<BoxCollider>(Vec3(0.2f, 1, 1.5f));
    handle = &door->createChild("Handle");
    handle->transform().setLocalPosition({0.2f, 0, 0});
    handle->addComponent<SphereCollider>(0.1f);
    turret = &car->createChild("Turret");
    turret->transform().setLocalPosition({0, 1, 0});
    turret->addComponent<BoxCollider>(Vec3(1, 0.5f, 1));
    // A nested body keeps the collider on its own object, which is why the turret is missing from
    // the car body's count of three.
    turret->addComponent<Rigidbody>(5.f);
  });
  EXPECT_EQ(door->getComponent<Collider>()->attachedRigidbody(), carBody);
  EXPECT_EQ(handle->getComponent<Collider>()->attachedRigidbody(), carBody);
  Rigidbody* turretBody = turret->getComponent<Rigidbody>();
  EXPECT_EQ(turret->getComponent<Collider>()->attachedRigidbody(), turretBody);
  EXPECT_EQ(carBody->attachedColliders().size(), 3u);  // hull, door, handle

  // The door breaks off: a body of its own takes the door and the handle, where they are.
  Vec3 doorAt = door->transform().position();
  Rigidbody& doorBody = addRigidbody(*door, 10.f);
  EXPECT_EQ(&addRigidbody(*door), &doorBody);  // a second add returns the same body
  EXPECT_EQ(door->getComponents<Rigidbody>().size(), 1u);
  // Ownership is read straight after addRigidbody with no frame in between, so the hand-over of
  // both colliders must happen inside that call.
  EXPECT_EQ(door->getComponent<Collider>()->attachedRigidbody(), &doorBody);
  EXPECT_EQ(handle->getComponent<Collider>()->attachedRigidbody(), &doorBody);
  EXPECT_EQ(carBody->attachedColliders().size(), 1u);
  EXPECT_NEAR(glm::length(door->transform().position() - doorAt), 0.f, 1e-4f);
  RaycastHit hit;
  // The ray comes in from +x towards the door. The handle's outer edge is 0.3 from the door's
  // centre (0.2 offset plus radius 0.1) and the door's face only 0.1, so the handle is met first.
  ASSERT_TRUE(world().raycast(doorAt + Vec3(5, 0, 0), {-1, 0, 0}, hit));
  // A hit names two objects: colliderObject holds the collider that was struck, while object is
  // the one carrying the body it belongs to.
  EXPECT_EQ(hit.colliderObject, handle) << "the handle sticks out first";
  EXPECT_EQ(hit.object, door);
  EXPECT_EQ(hit.rigidbody, &doorBody);

  // Destroying the door's body hands its colliders back to the car.
  engine->destroy(doorBody);
  engine->frame();
  EXPECT_EQ(door->getComponent<Collider>()->attachedRigidbody(), carBody);
  // A static collider gains a body the same way.
  SceneObject& sign = box(*engine->activeScene(), "Sign", {10, 0.5f, 0}, {1, 1, 1});
  EXPECT_EQ(sign.getComponent<Collider>()->attachedRigidbody(), nullptr);
  Rigidbody& signBody = addRigidbody(sign);
  EXPECT_EQ(sign.getComponent<Collider>()->attachedRigidbody(), &signBody);
  // Everything falls together and lands.
  engine->runGameSeconds(3.0);
  // The door is part of the car's body again and has no height offset of its own, so the two stay
  // level as long as the car lands flat.
  EXPECT_NEAR(door->transform().position().y, car->transform().position().y, 0.05f);
  EXPECT_LT(car->transform().position().y, 1.f);
}

TEST_F(PhysicsTest, ColliderBoundsFollowShapeScaleAndTurn) {
  loadTestScene();
  Scene& s = *engine->activeScene();
  auto& o = s.createObject("Block");
  o.transform().setPosition({10, 0, 0});
  o.transform().setLocalScale({2, 1, 1});
  o.transform().setEulerAngles({0, 90, 0});
  auto& b = o.addComponent<BoxCollider>(Vec3(1, 2, 3), Vec3(0, 1, 0));
  // Scale makes the box 2 × 2 × 3, and the quarter turn about y swaps x and z, giving 3 along x
  // and 2 along z. The offset of 1 lies on the turning axis, so the centre ends at (10, 1).
  Bounds bb = b.bounds();
  EXPECT_NEAR(bb.center.x, 10.f, 1e-4f);
  EXPECT_NEAR(bb.center.y, 1.f, 1e-4f);
  EXPECT_NEAR(bb.size.x, 3.f, 1e-4f);
  EXPECT_NEAR(bb.size.z, 2.f, 1e-4f);
  auto& sp = s.createObject("Ball").addComponent<SphereCollider>(0.5f);
  sp.object().transform().setLocalScale({1, 3, 1});
  // A sphere stays round under uneven scale by taking the largest axis: 2 × 0.5 × 3 = 3, even
  // along x where the scale is 1.
  EXPECT_NEAR(sp.bounds().size.x, 3.f, 1e-4f);
  auto& cap = s.createObject("Pill").addComponent<CapsuleCollider>(0.5f, 3.f);
  // The height of 3 includes the rounded ends, so it is not increased by the radius.
  EXPECT_NEAR(cap.bounds().size.y, 3.f, 1e-4f);
  EXPECT_NEAR(cap.bounds().size.x, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, BadShapesStayOutOfTheWorldWithALogLine) {
  loadTestScene();
  auto& m = engine->createObject("Ramp").addComponent<MeshCollider>(
      std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, std::vector<int>{0, 1, 7});
  // Index 7 points past the two vertices given. The component still exists on its object, but it
  // gets no place in the world.
  EXPECT_FALSE(m.inWorld());
  EXPECT_TRUE(log->contains("outside the vertex list"));
  auto& c = engine->createObject("Block").addComponent<CompoundCollider>();
  EXPECT_FALSE(c.inWorld());
  // Without boxes a compound has no shape to add. Giving it one brings it into the world at once,
  // with no step needed.
  c.setBoxes({{Vec3(0.f), Vec3(1.f), math::identity()}});
  EXPECT_TRUE(c.inWorld());
  steps(2);
}

}  // namespace
