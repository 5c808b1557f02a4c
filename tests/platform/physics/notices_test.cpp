/*
 * Checks which contact and trigger notices reach a component, in what order and with what data, as
 * objects meet, part, are destroyed or are switched off. Recorder components note each notice as
 * text such as "CollisionBegin Wall", keep the collision data, and can run a callback from inside
 * the notice. Tests advance by steps or game time and then compare the record. Some read it
 * directly after a change, with no step between, to show that an end is delivered at once.
 */
#include "physics_fixture.h"

using namespace phystest;

namespace {

TEST_F(PhysicsTest, CapsuleEnteringATriggerAndTouchingAKinematicBoxNotifiesBothSides) {
  Recorder *robot = nullptr, *zone = nullptr, *wall = nullptr;
  Rigidbody* body = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    auto& r = s.createObject("Robot");
    r.transform().setPosition({0, 1.0f, 0});
    r.addComponent<CapsuleCollider>(0.5f, 2.f);
    body = &r.addComponent<Rigidbody>(80.f);
    // Keeps the capsule upright while it is driven into the wall; the rotation check near the end
    // relies on it.
    body->setFreezeRotation(true);
    robot = &r.addComponent<Recorder>();
    auto& z = box(s, "Zone", {0, 1, 3}, {2, 2, 1}, true);
    zone = &z.addComponent<Recorder>();
    auto& w = box(s, "Wall", {0, 1, 6}, {4, 2, 1});
    w.addComponent<Rigidbody>(1.f, BodyType::Kinematic);
    wall = &w.addComponent<Recorder>();
  });
  // The forward speed is set again before each step because contacts would slow the capsule, while
  // its vertical speed is kept so that gravity still acts. At 4 per second and 0.02 s a step it
  // needs about 63 steps to bring its front from 0.5 to the wall's face at 5.5, and the limit of
  // 200 ends the loop if the notice never comes.
  for (int i = 0; i < 200 && !robot->saw("CollisionBegin Wall"); ++i) {
    body->setVelocity({0, body->velocity().y, 4.f});
    steps(1);
  }
  EXPECT_TRUE(robot->saw("TriggerBegin Zone"));
  EXPECT_TRUE(zone->saw("TriggerBegin Robot"));
  // The zone ends at z = 3.5, so the capsule, with radius 0.5, has left it by z = 4, before it
  // meets the wall at z = 5.
  EXPECT_TRUE(robot->saw("TriggerEnd Zone"));
  EXPECT_TRUE(robot->saw("CollisionBegin Wall"));
  EXPECT_TRUE(wall->saw("CollisionBegin Robot"));
  EXPECT_NEAR(math::angle(body->rotation(), math::identity()), 0.f, 0.01f);
  // The static ground touches the capsule too (dynamic against static counts).
  EXPECT_TRUE(robot->saw("CollisionBegin Ground"));
}

TEST_F(PhysicsTest, PairsGoBeginStayEndInOrderAndEndWhenASideIsDestroyed) {
  Recorder *rec = nullptr, *kinRec = nullptr;
  SceneObject *crate = nullptr, *platform = nullptr;
  loadTestScene([&](Scene& s) {
    auto& p = box(s, "Platform", {0, 0, 0}, {4, 1, 4});
    p.addComponent<Rigidbody>(1.f, BodyType::Kinematic);
    kinRec = &p.addComponent<Recorder>();
    platform = &p;
    crate = &box(s, "Crate", {0, 1.5f, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>();
    rec = &crate->addComponent<Recorder>();
  });
  engine->runGameSeconds(1.0);
  // Lift the crate away: the pair ends.
  crate->transform().setPosition({0, 10, 0});
  crate->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
  steps(2);
  // The whole list is compared, so a missing, extra or misplaced event fails. One stay is
  // expected, however many steps the crate rests on the platform.
  EXPECT_EQ(rec->events,
            (std::vector<std::string>{"CollisionBegin Platform", "CollisionStay Platform",
                                      "CollisionEnd Platform"}));
  EXPECT_EQ(kinRec->events, (std::vector<std::string>{"CollisionBegin Crate", "CollisionStay Crate",
                                                      "CollisionEnd Crate"}));
  // It lands again, then the platform is destroyed: the crate hears the end.
  engine->runGameSeconds(2.0);
  // From 10 down to its resting height of 1 the crate falls 9, about 1.4 s at a gravity of 9.8, so
  // the 2 s run includes the landing.
  EXPECT_EQ(rec->count("CollisionBegin Platform"), 2);
  engine->destroy(*platform);
  engine->frame();
  EXPECT_EQ(rec->events.back(), "CollisionEnd Platform");
  EXPECT_EQ(rec->count("CollisionEnd Platform"), 2);
  // The end was already reported when the platform went away, and later steps must not report it
  // again.
  engine->runGameSeconds(0.5);
  EXPECT_EQ(rec->count("CollisionEnd Platform"), 2);
}

TEST_F(PhysicsTest, TriggerEndsWhenTheOtherSideIsDeactivatedOrDisabled) {
  Recorder* zone = nullptr;
  SceneObject *a = nullptr, *b = nullptr;
  loadTestScene([&](Scene& s) {
    zone = &box(s, "Pickup", {0, 0, 0}, {2, 2, 2}, true).addComponent<Recorder>();
    a = &box(s, "CarA", {0, 0, 0}, {1, 1, 1});
    a->addComponent<Rigidbody>(1.f, BodyType::Kinematic);
    b = &box(s, "CarB", {0.5f, 0, 0}, {1, 1, 1});
    b->addComponent<Rigidbody>(1.f, BodyType::Kinematic);
  });
  steps(2);
  EXPECT_TRUE(zone->saw("TriggerBegin CarA"));
  EXPECT_TRUE(zone->saw("TriggerBegin CarB"));
  a->setActive(false);
  EXPECT_EQ(zone->events.back(), "TriggerEnd CarA");  // at once
  // Here only the collider is disabled and its object stays active, a second way for a side to
  // leave, which must end the pair just as promptly.
  b->getComponent<Collider>()->setEnabled(false);
  EXPECT_EQ(zone->events.back(), "TriggerEnd CarB");
  // The ends were delivered outside a step. The next steps find the pairs gone and must not send a
  // second end for them.
  steps(2);
  EXPECT_EQ(zone->count("TriggerEnd CarA"), 1);
  EXPECT_EQ(zone->count("TriggerEnd CarB"), 1);
  // Back on: they begin again.
  a->setActive(true);
  // The car never moved, so switching it on again inside the zone counts as a fresh begin, not as
  // a continued stay.
  steps(1);
  EXPECT_EQ(zone->count("TriggerBegin CarA"), 2);
}

TEST_F(PhysicsTest, WhichPairsGetNotices) {
  // (first kind, first trigger, second kind, second trigger) → notice expected?
  enum K { None, Kin, Dyn };
  struct Case {
    // None means that the box gets no Rigidbody at all, which makes it static.
    K a;
    bool at;
    K b;
    bool bt;
    const char* expect;  // the first object's first event, or "" for none
  };
  const Case cases[] = {
      {None, false, None, false, ""},                 // scenery against scenery
      {None, true, None, false, ""},                  // a static trigger against scenery
      {Kin, false, None, false, ""},                  // kinematic against static: no collision
      {Kin, false, Kin, false, ""},                   // kinematic against kinematic
      {Kin, false, None, true, "TriggerBegin B"},     // kinematic entering a static trigger
      {Kin, true, None, true, "TriggerBegin B"},      // a kinematic trigger against a trigger
      {Dyn, false, None, false, "CollisionBegin B"},  // dynamic against static
      {Dyn, false, Kin, false, "CollisionBegin B"},   // dynamic against kinematic
      {Dyn, true, Dyn, false, "TriggerBegin B"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    // A new engine for each case keeps objects named A and B, and pairs from the previous case,
    // out of this one.
    makeEngine();
    Recorder* rec = nullptr;
    loadTestScene([&](Scene& s) {
      auto make = [&](const char* name, K k, bool trig, const Vec3& pos) -> SceneObject& {
        auto& o = box(s, name, pos, {1, 1, 1}, trig);
        if (k != None) {
          auto& rb =
              o.addComponent<Rigidbody>(1.f, k == Kin ? BodyType::Kinematic : BodyType::Dynamic);
          // There is no ground in these scenes, so with gravity on the dynamic bodies would fall
          // away from static or kinematic partners.
          rb.setUseGravity(false);
        }
        return o;
      };
      rec = &make("A", c.a, c.at, {0, 0, 0}).addComponent<Recorder>();
      // Both boxes are 1 wide and their centres 0.6 apart, so they overlap by 0.4 from the start
      // and no movement is needed to form the pair.
      make("B", c.b, c.bt, {0.6f, 0, 0});
    });
    steps(2);
    // The first branch evaluates front() only when its expectation fails, which means there is an
    // event to print. The middle branch stops the last one from calling front() on an empty list.
    if (std::string(c.expect).empty())
      EXPECT_TRUE(rec->events.empty()) << rec->events.front();
    else if (rec->events.empty())
      ADD_FAILURE() << "no notice, expected " << c.expect;
    else
      EXPECT_EQ(rec->events.front(), c.expect);
    ++i;
  }
}

TEST_F(PhysicsTest, NoticesReachTheBodyObjectAsWellAsTheColliderObject) {
  Recorder *hull = nullptr, *bumper = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    auto& car = s.createObject("PoliceCar");
    car.transform().setPosition({0, 3, 0});
    // The body's own object has no collider; the one that touches the ground is on the child. The
    // notice must reach both objects.
    car.addComponent<Rigidbody>(100.f);
    hull = &car.addComponent<Recorder>();
    auto& b = car.createChild("Bumper");
    b.transform().setLocalPosition({0, -0.5f, 0});
    b.addComponent<BoxCollider>(Vec3(2, 0.5f, 4));
    bumper = &b.addComponent<Recorder>();
  });
  engine->runGameSeconds(2.0);
  EXPECT_TRUE(bumper->saw("CollisionBegin Ground"));
  EXPECT_TRUE(hull->saw("CollisionBegin Ground"));
  ASSERT_FALSE(hull->collisions.empty());
  // Although the recorder sits on the car, thisCollider still tells which part was hit.
  EXPECT_EQ(hull->collisions[0].thisCollider->object().name(), "Bumper");
  EXPECT_EQ(hull->collisions[0].tag(), "Untagged");
  EXPECT_GT(hull->collisions[0].contacts.size(), 0u);
  EXPECT_GT(hull->collisions[0].contacts[0].normal.y, 0.9f);  // out of the ground, upwards
}

TEST_F(PhysicsTest, HandlerMayDestroyOrDeactivateTheOtherObjectInsideANotice) {
  Recorder *bullet = nullptr, *zone = nullptr;
  SceneObject *target = nullptr, *other = nullptr;
  // Held outside the recorders because the bullet and the enemy are destroyed during the run,
  // after which their pointers must not be used.
  std::vector<std::string> enemyHeard, bulletHit;
  loadTestScene([&](Scene& s) {
    auto& b = box(s, "Bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    b.addComponent<Rigidbody>(0.1f).setUseGravity(false);
    bullet = &b.addComponent<Recorder>();
    // Destroys both sides from inside the notice. The enemy's own handler would have heard of the
    // same contact, and its list must stay empty because the enemy is already being destroyed.
    bullet->onCollision = [&](Recorder& r, const Collision& c) {
      bulletHit.push_back(c.object->name());
      r.engine().destroy(*c.object);
      r.engine().destroy(r.object());
    };
    target = &box(s, "Enemy", {0.3f, 0, 0}, {1, 1, 1});
    target->setTag("Enemy");
    target->addComponent<Recorder>().onCollision = [&](Recorder&, const Collision& c) {
      enemyHeard.push_back(c.object->name());
    };
    auto& z = box(s, "Mine", {20, 0, 0}, {2, 2, 2}, true);
    zone = &z.addComponent<Recorder>();
    // Switches off the other object and then its own while the pair is still being reported, so
    // the pair ends in the middle of its own begin notice.
    zone->onTrigger = [](Recorder& r, Collider& c) {
      c.object().setActive(false);
      r.object().setActive(false);
    };
    other = &box(s, "Tank", {20, 0, 0}, {1, 1, 1});
    other->addComponent<Rigidbody>(1.f, BodyType::Kinematic);
  });
  steps(3);
  EXPECT_EQ(bulletHit, std::vector<std::string>{"Enemy"});
  EXPECT_TRUE(enemyHeard.empty()) << "objects being destroyed hear nothing more";
  EXPECT_FALSE(engine->findObject("Enemy"));
  EXPECT_FALSE(engine->findObject("Bullet"));
  EXPECT_TRUE(zone->saw("TriggerBegin Tank"));
  EXPECT_FALSE(other->activeSelf());
  // Neither the destroyed pair nor the deactivated one may be left behind in the world's list.
  EXPECT_EQ(world().touchingPairCount(), 0);
  steps(3);
  EXPECT_EQ(zone->count("TriggerBegin Tank"), 1);
}

TEST_F(PhysicsTest, ImpactVelocityIsTheVelocityBeforeTheHit) {
  Recorder *a = nullptr, *b = nullptr;
  Rigidbody *ra = nullptr, *rb = nullptr;
  loadTestScene([&](Scene& s) {
    auto& x = box(s, "Left", {-3, 0, 0}, {1, 1, 1});
    ra = &x.addComponent<Rigidbody>(1.f);
    ra->setUseGravity(false);
    a = &x.addComponent<Recorder>();
    auto& y = box(s, "Right", {3, 0, 0}, {1, 1, 1});
    rb = &y.addComponent<Rigidbody>(1.f);
    rb->setUseGravity(false);
    b = &y.addComponent<Recorder>();
  });
  ra->setVelocity({10, 0, 0});
  rb->setVelocity({-6, 0, 0});
  // The boxes' faces start 5 apart and close at 10 + 6 = 16 per second, so they meet after about
  // 0.31 s, well within the run.
  engine->runGameSeconds(1.0);
  ASSERT_EQ(a->collisions.size(), 1u);
  ASSERT_EQ(b->collisions.size(), 1u);
  const Collision& ca = a->collisions[0];
  // By now the bounce has changed both velocities, so these values must have been stored with the
  // collision and not read from the bodies afterwards.
  EXPECT_NEAR(ca.impactVelocity.x, 10.f, 1e-3f);
  EXPECT_NEAR(ca.otherImpactVelocity.x, -6.f, 1e-3f);
  // The speed is that of one body relative to the other, 10 − (−6) = 16, so both sides report the
  // same number even though their own velocities differ.
  EXPECT_NEAR(ca.impactSpeed(), 16.f, 1e-3f);
  EXPECT_NEAR(b->collisions[0].impactVelocity.x, -6.f, 1e-3f);
  EXPECT_NEAR(b->collisions[0].impactSpeed(), 16.f, 1e-3f);
  // After the bounce the bodies no longer move towards each other.
  EXPECT_LE(ra->velocity().x - rb->velocity().x, 1e-3f);
}

}  // namespace
