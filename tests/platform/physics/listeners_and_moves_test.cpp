// Contacts are gathered only where somebody hears them, and placements are copied into the
// world only for what moved: these check that nothing is missed because of either.
#include "physics_fixture.h"

using namespace phystest;

namespace {

// Has a hook, but not one about contacts, so its presence on an object must not make the world
// keep pairs.
class Silent : public Component {
  SP_COMPONENT(Silent)
 public:
  void onUpdate() override {}
};

// Overrides a hook privately, as components that keep their hooks private do.
class PrivateListener : public Component {
  SP_COMPONENT(PrivateListener)
 public:
  int begins = 0;

 private:
  void onTriggerBegin(Collider&) override { ++begins; }
};

// Adds nothing of its own, so the check below has to find hooks that are merely inherited.
class DerivedRecorder : public Recorder {};

// Checked at compile time, so a wrong answer stops the build. Contacts are gathered only for
// listeners, and a component wrongly judged silent would simply never hear its notices.
static_assert(!overridesContactHooks<Silent>);
static_assert(!overridesContactHooks<BoxCollider>);
static_assert(!overridesContactHooks<Rigidbody>);
static_assert(overridesContactHooks<Recorder>);
static_assert(overridesContactHooks<DerivedRecorder>);
static_assert(overridesContactHooks<PrivateListener>);

TEST_F(PhysicsTest, OnlyPairsSomebodyHearsAreKeptAndAListenerAddedLaterHearsTheBegin) {
  SceneObject* crate = nullptr;
  loadTestScene([&](Scene& s) {
    ground(s);
    crate = &box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>(1.f);
    crate->addComponent<Silent>();
  });
  steps(10);
  EXPECT_EQ(world().touchingPairCount(), 0) << "nobody hears the crate on the ground";
  auto& rec = crate->addComponent<Recorder>();
  // The crate has been resting on the ground since before the recorder was added. The pair is kept
  // only from now on, so its begin is reported now, and once.
  steps(3);
  EXPECT_EQ(world().touchingPairCount(), 1);
  EXPECT_EQ(rec.count("CollisionBegin Ground"), 1);
  engine->destroy(rec);
  // Crate and ground still touch, but with the last listener gone the pair must be dropped.
  steps(3);
  EXPECT_EQ(world().touchingPairCount(), 0);
}

TEST_F(PhysicsTest, AListenerOnAChildColliderOfABodyHearsThroughTheBody) {
  PrivateListener* sensor = nullptr;
  loadTestScene([&](Scene& s) {
    box(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& car = s.createObject("Car");
    car.transform().setPosition({10, 0, 0});
    car.addComponent<Rigidbody>(1.f, BodyType::Kinematic);
    auto& bumper = car.createChild("Bumper");
    bumper.addComponent<BoxCollider>(Vec3(1.f));
    // The listener sits beside the collider on the child while the body is on the parent, and the
    // zone has no listener. The pair is therefore heard only if listeners on the child count.
    sensor = &bumper.addComponent<PrivateListener>();
  });
  steps(2);
  EXPECT_EQ(sensor->begins, 0);
  // Only the parent is moved. The bumper starts 10 away, well clear of the zone's half width of 2,
  // and is carried into it.
  engine->findObject("Car")->transform().setPosition({0, 0, 0});
  steps(2);
  EXPECT_EQ(sensor->begins, 1);
}

// Moves that reach a collider only through its parent, a new parent or a body carrying it.
TEST_F(PhysicsTest, CollidersFollowMovesOfTheirAncestorsAndOfBodiesCarryingThem) {
  SceneObject *block = nullptr, *holder = nullptr, *other = nullptr, *rider = nullptr;
  Rigidbody* cart = nullptr;
  loadTestScene([&](Scene& s) {
    holder = &s.createObject("Holder");
    block = &box(s, "Block", {0, 0, 0}, {1, 1, 1});
    block->transform().setParent(&holder->transform());
    other = &s.createObject("Other");
    other->transform().setPosition({0, 0, 50});
    auto& c = s.createObject("Cart");
    c.transform().setPosition({0, 20, 0});
    c.addComponent<BoxCollider>(Vec3(1.f));
    cart = &c.addComponent<Rigidbody>(1.f);
    cart->setUseGravity(false);
    cart->setKeepAwake(true);
    rider = &c.createChild("Sensor");
    rider->transform().setLocalPosition({0, 0, 3});
    rider->addComponent<BoxCollider>(Vec3(1.f), Vec3(0.f), true);
  });
  steps(1);
  // Names the first collider met by a ray from 5 above the point to 5 below it, or gives an empty
  // string for a miss. The cart at height 20 is out of reach of rays cast around height 0, and
  // triggers are skipped unless asked for.
  auto hitAt = [&](const Vec3& at, bool triggers = false) -> std::string {
    RaycastHit hit;
    if (!world().raycast(at + Vec3(0, 5, 0), {0, -1, 0}, hit, 10.f, kDefaultQueryMask, triggers))
      return "";
    return hit.colliderObject->name();
  };
  EXPECT_EQ(hitAt({0, 0, 0}), "Block");
  holder->transform().setPosition({30, 0, 0});
  steps(1);
  EXPECT_EQ(hitAt({30, 0, 0}), "Block") << "the parent moved";
  EXPECT_EQ(hitAt({0, 0, 0}), "");
  block->transform().setParent(&other->transform(), false);
  // Copies the moved placement into the world without running a step, so the ray depends on this
  // call alone.
  world().syncTransforms();
  EXPECT_EQ(hitAt({0, 0, 50}), "Block") << "a new parent, same local place";
  // Only the physics step moves the cart; its trigger child must come along.
  cart->setVelocity({10, 0, 0});
  // Fifty steps of 0.02 s at speed 10 cover about 10 units, twice what the check asks for. The
  // sensor rides 3 along z, clear of the cart's half width of 0.5, so the ray cannot hit the cart
  // instead.
  steps(50);
  Vec3 at = cart->object().transform().position();
  EXPECT_GT(at.x, 5.f);
  EXPECT_EQ(hitAt(at + Vec3(0, 0, 3), true), "Sensor");
}

}  // namespace
