/*
 * Puts a third-person character on flat ground and works it through scripted input, damage
 * messages and attacks from other objects, then checks its motion, health, effects, items,
 * footsteps, camera and animator parameters. makeRobot builds the scene, subscribes to the damage
 * event and lets the character settle, so a test starts with it standing. A scripted axis or held
 * button lasts until it is changed, while a tap is a single press. Effects are gathered in lists
 * by listeners the test adds, which shows their order and number as well as their presence.
 */
#include <gtest/gtest.h>

#include "packages_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"

namespace {

using sp::Vec3;

// Counts trigger notices on a static trigger.
class TriggerProbe : public sp::Component {
  SP_COMPONENT(TriggerProbe)
 public:
  int entered = 0;
  void onTriggerBegin(sp::Collider&) override { ++entered; }
};

// Counts damage messages by kind.
class DamageProbe : public sp::Component {
  SP_COMPONENT(DamageProbe)
 public:
  // Registered for a float argument, the form in which the melee hit box's damage arrives in these
  // tests.
  DamageProbe() { onMessage<float>("TakeDamage", &DamageProbe::take); }
  // Hits and total are kept apart, so one hit of 30 can be told from two of 15.
  void take(float d) {
    ++hits;
    total += d;
  }
  int hits = 0;
  float total = 0.f;
};

class CharacterTest : public sptest::PackagesTest {
 protected:
  // `extra` runs in the same load, after the robot is complete. The reference returned belongs to
  // the scene just loaded.
  sp::ThirdPersonCharacter& makeRobot(std::function<void(sp::Scene&)> extra = {}) {
    loadTestScene([extra](sp::Scene& s) {
      sptest::addGround(s);
      sp::SceneObject& robot = s.createObject("Robot");
      robot.setTag("Player");
      auto& c = sp::addCharacter(robot);
      // Lets the scripted axes and buttons move the character.
      c.readInput = true;
      // Centred 0.7 ahead with a depth of 0.8, the box reaches from 0.3 to 1.1 in front of the
      // robot; a hit costs 30.
      sp::addMeleeHitBox(robot, "RightArmHit", Vec3(0.3f, 1.2f, 0.7f), Vec3(0.4f, 0.4f, 0.8f),
                         30.f);
      // The default is an empty function, which would throw if it were called.
      if (extra) extra(s);
    });
    auto* c = engine->findObjectOfType<sp::ThirdPersonCharacter>();
    // Added before the first frames are run below, so damage taken while the character settles is
    // recorded too.
    c->onDamage.add([this](const sp::DamageRecord& r) { events.push_back(r.damage); });
    engine->runGameSeconds(0.5);
    return *c;
  }
  // The damage of each event raised by the character, in order. It stays empty when health is lost
  // without an event.
  std::vector<int> events;
};

TEST_F(CharacterTest, WalksTheDistanceItsSpeedGivesAndSprintsFaster) {
  auto& robot = makeRobot();
  ASSERT_TRUE(robot.isGrounded());
  Vec3 start = robot.transform().position();
  input().scripted().setAxis("Vertical", 1.f);
  engine->runGameSeconds(2.0);
  float walked = robot.transform().position().z - start.z;
  // The tolerance is a tenth of a second of walking, which leaves room for getting up to speed.
  EXPECT_NEAR(walked, robot.walkSpeed * 2.f, robot.walkSpeed * 0.1f);
  EXPECT_NEAR(robot.transform().position().y, start.y, 0.05f);

  std::vector<std::pair<sp::Vec3, bool>> sprintFx;
  robot.onSprintEffect.add([&](const Vec3& p, bool on) { sprintFx.push_back({p, on}); });
  input().scripted().holdButton("Sprint");
  // Lets the speed rise from walking to sprinting before the measured stretch begins. The forward
  // axis is still held from above.
  engine->runGameSeconds(0.2);
  float z0 = robot.transform().position().z;
  engine->runGameSeconds(2.0);
  EXPECT_TRUE(robot.isSprinting());
  EXPECT_NEAR(robot.transform().position().z - z0, robot.sprintSpeed * 2.f,
              robot.sprintSpeed * 0.1f);
  input().scripted().releaseButton("Sprint");
  engine->runGameSeconds(0.2);
  // One notice when the sprint starts and one when it ends, not one for every frame in between.
  ASSERT_EQ(sprintFx.size(), 2u);
  EXPECT_TRUE(sprintFx[0].second);
  EXPECT_FALSE(sprintFx[1].second);

  // Turning the stick turns the character to face its way.
  input().scripted().setAxis("Vertical", 0.f);
  input().scripted().setAxis("Horizontal", 1.f);
  engine->runGameSeconds(1.0);
  // A dot product of 0.95 leaves about 18 degrees of turn still to go.
  EXPECT_GT(sp::math::dot(robot.transform().forward(), sp::math::kRight), 0.95f);
}

TEST_F(CharacterTest, JumpsLandsAndReportsTheEffects) {
  auto& robot = makeRobot();
  // The four effects write into one list, so their order can be checked along with their number.
  std::vector<std::string> fx;
  robot.onJumpStartEffect.add([&](const Vec3&) { fx.push_back("jump"); });
  robot.onAirborneEffect.add([&](const Vec3&, bool on) { fx.push_back(on ? "air" : "ground"); });
  robot.onLandingEffect.add([&](const Vec3&) { fx.push_back("land"); });
  float y0 = robot.transform().position().y;
  input().scripted().tapButton("Jump");
  float peak = y0;
  bool wasAirborne = false;
  for (int i = 0; i < 120; ++i) {
    engine->frame();
    // The peak is sampled at frame ends and may miss the true top slightly, which the tolerance
    // below takes up.
    peak = std::max(peak, robot.transform().position().y);
    if (!robot.isGrounded()) wasAirborne = true;
  }
  EXPECT_TRUE(wasAirborne);
  // Height of a throw, v² / 2g: a jump speed of 5, for example, would give 25 / 19.62, or about
  // 1.27.
  float expected = robot.jumpSpeed * robot.jumpSpeed / (2.f * 9.81f);
  EXPECT_NEAR(peak - y0, expected, 0.35f);
  EXPECT_TRUE(robot.isGrounded());
  EXPECT_NEAR(robot.transform().position().y, y0, 0.05f);
  // On the way down the airborne effect is switched off before the landing effect is raised.
  EXPECT_EQ(fx, (std::vector<std::string>{"jump", "air", "ground", "land"}));

  // Locked, it neither jumps nor walks.
  robot.lockMovement(true);
  input().scripted().setAxis("Vertical", 1.f);
  // Both inputs are given while locked, so the checks for height and distance cover the two kinds
  // of movement at once.
  input().scripted().tapButton("Jump");
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(robot.transform().position().y, y0, 0.05f);
  EXPECT_LT(std::abs(robot.transform().position().z), 0.05f);
  // The axis is still held, so unlocking alone must set the character walking.
  robot.lockMovement(false);
  engine->runGameSeconds(1.0);
  EXPECT_GT(robot.transform().position().z, 2.f);
}

TEST_F(CharacterTest, EntersAStaticTrigger) {
  auto& robot = makeRobot([](sp::Scene& s) {
    // The zone spans z 5 to 7 and the robot has to end beyond 8, so it walks right through it.
    sptest::addBox(s, "Zone", Vec3(0.f, 1.f, 6.f), Vec3(4.f, 2.f, 2.f), true)
        .addComponent<TriggerProbe>();
  });
  auto* zone = engine->findObjectOfType<TriggerProbe>();
  input().scripted().setAxis("Vertical", 1.f);
  engine->runGameSeconds(3.0);
  EXPECT_GT(robot.transform().position().z, 8.f);
  EXPECT_EQ(zone->entered, 1) << "one entry for the capsule; the hit box is off outside swings";
}

TEST_F(CharacterTest, LosesHealthOncePerHitAndRaisesItsEventOnlyWhenNotReported) {
  auto& robot = makeRobot();
  sp::SceneObject& enemy = engine->createObject("Enemy");
  // `hit` deals the damage, `loss` is the health it must cost and `events` the number of damage
  // events the character itself must raise.
  struct Case {
    const char* what;
    std::function<void()> hit;
    float loss;
    int events;
  };
  // The same damage can arrive under two message names and as a whole or a fractional number;
  // every form must cost health once.
  std::vector<Case> cases{
      {"TakeDamage int", [&] { sp::sendNamed(robot.object(), "TakeDamage", 30); }, 30.f, 1},
      {"TakeDamage float", [&] { sp::sendNamed(robot.object(), "TakeDamage", 12.5f); }, 12.5f, 1},
      {"ApplyDamage int", [&] { sp::sendNamed(robot.object(), "ApplyDamage", 7); }, 7.f, 1},
      {"ApplyDamage float", [&] { sp::sendNamed(robot.object(), "ApplyDamage", 8.f); }, 8.f, 1},
      {"record, not reported",
       [&] {
         robot.applyDamage(sp::DamageRecord{&enemy.transform(), 20});
       },
       20.f, 1},
      {"record, already reported",
       [&] {
         // The flag says the event has already been raised by the caller, so the character takes
         // the loss and reacts but does not raise it a second time.
         robot.applyDamage(sp::DamageRecord{&enemy.transform(), 20}, true);
       },
       20.f, 0},
  };
  for (auto& c : cases) {
    // Losses are measured from here because health is not restored between cases. Together they
    // cost 97.5, so a character starting with less would reach zero early and fail the last case.
    float before = robot.currentHealth;
    int reactions = robot.hitReactions();
    events.clear();
    c.hit();
    // Compared before and after, so a hit counted twice would show as a double loss.
    EXPECT_FLOAT_EQ(before - robot.currentHealth, c.loss) << c.what;
    EXPECT_EQ(robot.hitReactions(), reactions + 1) << c.what;
    EXPECT_EQ(static_cast<int>(events.size()), c.events) << c.what;
  }
  // A hit of 50 on a health of 5 would give -45 without the stop at zero.
  robot.currentHealth = 5.f;
  sp::sendNamed(robot.object(), "TakeDamage", 50);
  EXPECT_FLOAT_EQ(robot.currentHealth, 0.f) << "health stops at zero";
}

TEST_F(CharacterTest, ACreatureAttackCostsHealthOnceWithOneEvent) {
  auto& robot = makeRobot([](sp::Scene& s) {
    sp::SceneObject& c = s.createObject("Creature");
    // Placed 1.8 ahead of the robot, near enough to attack without a long approach.
    c.transform().setPosition(Vec3(0.f, 0.f, 1.8f));
    auto& ai = c.addComponent<sp::CreatureAI>();
    ai.attackDamage = 15;
    // The wait is longer than the 1.5 seconds the test runs in all, so a second attack cannot fall
    // into it.
    ai.waitBetweenAttacks = 10.f;
  });
  engine->runGameSeconds(1.0);
  // Nothing else in this scene deals damage, so the gap to full health is the creature's single
  // attack.
  EXPECT_FLOAT_EQ(robot.maxHealth - robot.currentHealth, 15.f);
  EXPECT_EQ(events, (std::vector<int>{15}));
}

TEST_F(CharacterTest, AnAiBulletCostsHealthOnceWithOneEvent) {
  auto& robot = makeRobot([](sp::Scene& s) {
    sp::SceneObject& gun = s.createObject("EnemyGun");
    gun.transform().setPosition(Vec3(0.f, 1.f, 15.f));
    // Turned by half a circle the gun faces -z, towards the robot at the origin.
    gun.transform().setRotation(sp::math::fromEuler(0.f, 180.f, 0.f));
    auto& l = gun.addComponent<sp::WeaponLauncher>();
    sp::ProjectileSettings settings;
    settings.damage = 9.f;
    // The damage is set as a float but sent as an int, which the character must accept as well.
    settings.message = {"TakeDamage", sp::DamageArg::Int};
    l.Missile = sp::makeProjectileTemplate("EnemyBullet", settings);
    l.isAI = true;
  });
  ASSERT_TRUE(engine->findObjectOfType<sp::WeaponLauncher>()->Shoot());
  // Time enough for the bullet to cover the 15 units to the robot.
  engine->runGameSeconds(0.5);
  EXPECT_FLOAT_EQ(robot.maxHealth - robot.currentHealth, 9.f);
  EXPECT_EQ(events, (std::vector<int>{9}));
}

TEST_F(CharacterTest, MeleeHitBoxIsOnOnlyDuringASwingAndHitsEachTargetOnce) {
  auto& robot = makeRobot([](sp::Scene& s) {
    // An agent-driven creature in front: a kinematic body.
    sp::SceneObject& c = s.createObject("Dummy");
    // With a radius of 0.4 the capsule begins at z = 1.0, and the hit box reaches to 1.1, so the
    // two overlap from the start without any movement.
    c.transform().setPosition(Vec3(0.f, 0.f, 1.4f));
    c.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
    // A kinematic body is not pushed away by contacts, so the dummy stays within reach for both
    // swings.
    sp::addRigidbody(c, 1.f, sp::BodyType::Kinematic);
    c.addComponent<DamageProbe>();
  });
  auto* dummy = engine->findObjectOfType<DamageProbe>();
  auto* box = robot.object().getComponentInChildren<sp::MeleeHitBox>(true);
  // The collider is looked at directly, because its enabled state is what decides whether the box
  // can hit.
  auto* boxCollider = box->object().getComponent<sp::BoxCollider>();
  engine->runGameSeconds(0.5);
  EXPECT_FALSE(boxCollider->enabled());
  EXPECT_EQ(dummy->hits, 0) << "no damage while idle, though it overlaps";

  std::vector<float> melee;
  robot.onMeleeEffect.add([&](float t) { melee.push_back(t); });
  input().scripted().tapButton("Melee");
  // Partway into the swing; by 0.7 seconds, after the next run, it must be over.
  engine->runGameSeconds(0.2);
  EXPECT_TRUE(robot.isAttacking());
  EXPECT_TRUE(boxCollider->enabled());
  engine->runGameSeconds(0.5);
  EXPECT_FALSE(robot.isAttacking());
  EXPECT_FALSE(boxCollider->enabled());
  // The box overlaps the dummy for many frames of the swing, yet only the first contact may count.
  EXPECT_EQ(dummy->hits, 1);
  EXPECT_FLOAT_EQ(dummy->total, 30.f);
  EXPECT_EQ(melee.size(), 1u);

  input().scripted().tapButton("Melee");
  engine->runGameSeconds(1.0);
  // The memory of who was hit must last for one swing only, or this one would do nothing.
  EXPECT_EQ(dummy->hits, 2) << "a second swing hits again";
}

TEST_F(CharacterTest, ItemsEquipAndTheShooterWeaponIsFoundUnderAHand) {
  auto& robot = makeRobot();
  auto& items = robot.object().addComponent<sp::CharacterItemManager>();
  sp::SceneObject& sword = robot.object().createChild("Sword");
  // The gun sits under a hand and the sword does not, which the two searches at the end rely on.
  sp::SceneObject& gun = robot.object().createChild("Hand").createChild("Gun");
  sword.setActive(false);
  gun.setActive(false);
  gun.addComponent<sp::ShooterWeapon>();
  // Positions in this list are the item numbers used below: 0 is the sword and 1 the gun.
  items.items = {&sword, &gun};
  EXPECT_TRUE(items.equipItem(1, 0, 1, true, true));
  EXPECT_TRUE(gun.activeSelf());
  EXPECT_EQ(items.currentItem(0), 1);
  // Slot 1 holds item 1, as the third argument of equipItem asked.
  EXPECT_EQ(items.itemInSlot(0, 1), 1);
  EXPECT_TRUE(items.equipItem(0, 0, 0, true, true));
  EXPECT_TRUE(sword.activeSelf());
  // Equipping the sword in the same group also switches the gun off.
  EXPECT_FALSE(gun.activeSelf());
  // There are only two items, so number 5 is refused with a warning.
  EXPECT_FALSE(items.equipItem(5, 0, 5, true, true));
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no item 5"));
  // The gun is inactive by now, so the search has to find weapons on inactive objects too.
  EXPECT_EQ(sp::ShooterWeapon::findUnder(*robot.transform().find("Hand")),
            gun.getComponent<sp::ShooterWeapon>());
  EXPECT_EQ(sp::ShooterWeapon::findUnder(sword.transform()), nullptr);
}

TEST_F(CharacterTest, FootStepTriggersReportGroundContacts) {
  auto& robot = makeRobot();
  auto& steps = robot.object().addComponent<sp::FootSteps>();
  auto makeFoot = [&](const char* name, float x) {
    sp::SceneObject& f = robot.object().createChild(name);
    // At a height of 0.05 with a radius of 0.12 the sphere dips 0.07 below the robot's base, so a
    // standing foot touches the ground.
    f.transform().setLocalPosition(Vec3(x, 0.05f, 0.f));
    f.addComponent<sp::SphereCollider>(0.12f, Vec3(0.f), true);
    return &f.addComponent<sp::FootStepTrigger>();
  };
  auto* l = makeFoot("LeftFoot", -0.2f);
  auto* r = makeFoot("RightFoot", 0.2f);
  steps.setTriggers(l, r);
  std::vector<bool> feet;
  steps.onStep.add([&](bool left) { feet.push_back(left); });
  engine->runGameSeconds(0.2);
  EXPECT_EQ(feet.size(), 2u) << "both feet touch the ground";
  // Drops the first contacts, so the count below holds only those of the landing.
  feet.clear();
  input().scripted().tapButton("Jump");
  // Long enough for the jump to end, as a step is reported when a foot meets the ground and not
  // when it leaves.
  engine->runGameSeconds(1.5);
  EXPECT_EQ(feet.size(), 2u) << "both feet land again";
  EXPECT_EQ(steps.leftTrigger(), l);
  EXPECT_FALSE(r->left);
}

TEST_F(CharacterTest, CameraFollowsUsesItsStateListAndLocksBehind) {
  auto& robot = makeRobot();
  sp::SceneObject& camObj = engine->createObject("RobotCamera");
  auto& cam = camObj.addComponent<sp::ThirdPersonCamera>();
  cam.target = &robot.transform();
  // The character needs the camera's transform to take "forward" from the view, which the walk
  // further down depends on.
  robot.cameraTransform = &camObj.transform();
  // After the name come the distance, the height above the target and the sideways offset, as the
  // distances checked below show.
  cam.setStateList({{"Default", 4.f, 1.8f, 0.f, 60.f}, {"Aim", 2.f, 1.6f, 0.5f, 45.f}});
  // The camera is given time to reach its place.
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(sp::math::distance(camObj.transform().position(),
                                 robot.transform().position() + Vec3(0, 1.8f, 0)),
              4.f, 0.2f);
  EXPECT_TRUE(cam.changeState("Aim"));
  // An unknown name returns false, and the camera must stay in the "Aim" state measured next.
  EXPECT_FALSE(cam.changeState("Missing"));
  engine->runGameSeconds(1.0);
  // The camera sits 2 behind and 0.5 to the side of a point 1.6 above the robot, so the distance
  // is the square root of 4.25, about 2.06.
  EXPECT_NEAR(sp::math::distance(camObj.transform().position(),
                                 robot.transform().position() + Vec3(0, 1.6f, 0)),
              std::sqrt(2.f * 2.f + 0.25f), 0.2f);

  // Aim-pad drags turn the camera; walking "forward" then goes the camera's way.
  input().scripted().later(0, [](sp::Input& in) { in.beginAimDrag("AimPad"); });
  // Begin, move and end are scheduled under 0, 1 and 2 so that they come one after another. A drag
  // of 450 gives 90 degrees, or 0.2 degrees for each unit.
  input().scripted().later(1,
                           [](sp::Input& in) { in.moveAimDrag("AimPad", sp::Vec2(450.f, 0.f)); });
  input().scripted().later(2, [](sp::Input& in) { in.endAimDrag("AimPad"); });
  engine->runGameSeconds(0.2);
  EXPECT_NEAR(sp::math::wrapAngle(cam.yaw()), 90.f, 1.f);
  input().scripted().setAxis("Vertical", 1.f);
  engine->runGameSeconds(1.0);
  // The view now points along +x, so the forward axis moves the robot that way instead of along z.
  EXPECT_GT(robot.transform().position().x, 2.f);

  // Locked, the camera swings back behind the character's heading.
  input().scripted().setAxis("Vertical", 0.f);
  // The robot is turned by code while standing, so the camera's swing can only come from the lock.
  robot.transform().setRotation(sp::math::fromEuler(0.f, 180.f, 0.f));
  cam.lockCamera = true;
  engine->runGameSeconds(2.0);
  // The absolute value is used because 180 and -180 are the same heading.
  EXPECT_NEAR(std::abs(sp::math::wrapAngle(cam.yaw())), 180.f, 1.f);
}

}  // namespace

namespace {

TEST_F(CharacterTest, DrivesItsAnimatorsParameters) {
  auto& robot = makeRobot();
  auto controller = std::make_shared<sp::AnimatorController>();
  using T = sp::AnimatorParameterType;
  // No "PowerUp" is declared here, on purpose for the last check: a parameter the controller lacks
  // must not cause a warning.
  controller->addParameter("Speed", T::Float)
      .addParameter("Grounded", T::Bool)
      .addParameter("Sprint", T::Bool)
      .addParameter("Hit", T::Trigger)
      .addParameter("Melee", T::Trigger)
      .addParameter("Jump", T::Trigger);
  // One state and no transitions, so nothing here uses up a trigger before the test reads it.
  controller->addState("Idle", sp::AnimationClip{});
  // The animator sits on a child and is added after the character has started, and the character
  // must still find it.
  auto& anim = robot.object().createChild("Model").addComponent<sp::Animator>(controller);
  input().scripted().setAxis("Vertical", 1.f);
  input().scripted().holdButton("Sprint");
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(anim.getFloat("Speed"), robot.sprintSpeed, 0.3f);
  EXPECT_TRUE(anim.getBool("Grounded"));
  EXPECT_TRUE(anim.getBool("Sprint"));
  // Checked before the damage, so the trigger found set afterwards must come from that hit.
  EXPECT_FALSE(anim.isTriggerSet("Hit"));
  sp::sendNamed(robot.object(), "TakeDamage", 5);
  // Set within the message itself, as no frame runs in between.
  EXPECT_TRUE(anim.isTriggerSet("Hit")) << "the hit reaction";
  input().scripted().tapButton("Melee");
  input().scripted().tapButton("Jump");
  // Short enough that the character is still in the air when "Grounded" is read.
  engine->runGameSeconds(0.1);
  EXPECT_TRUE(anim.isTriggerSet("Melee"));
  EXPECT_TRUE(anim.isTriggerSet("Jump"));
  EXPECT_FALSE(anim.getBool("Grounded"));
  EXPECT_FALSE(log->contains(sp::LogLevel::Warning, "PowerUp"))
      << "absent parameters are left alone";
}

}  // namespace
