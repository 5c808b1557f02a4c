/*
 * Fires projectiles on a small range and checks when a shot is allowed, how the projectile ends
 * and which object is told about the hit. makeRange places a gun and an enemy whose collider sits
 * on a child, with a HitProbe on both, so a test can see which of the two received a message. A
 * test usually runs a frame, calls Shoot, takes the projectile from lastProjectile and then lets
 * time pass. Ray projectiles deliver the damage message themselves, while trigger projectiles
 * leave damage to whoever handles the hit.
 */
#include <gtest/gtest.h>

#include "packages_fixture.h"

namespace {

using sp::Vec3;

// Records what a hit object hears.
class HitProbe : public sp::Component {
  SP_COMPONENT(HitProbe)
 public:
  HitProbe() {
    // TakeDamage is registered once for int and once for float, each with its own list, so a test
    // can tell which argument type was sent.
    onMessage<int>("TakeDamage", &HitProbe::takeInt);
    onMessage<float>("TakeDamage", &HitProbe::takeFloat);
    onMessage<float>("ApplyDamage", &HitProbe::applyFloat);
    onMessage<Vec3>("hitByBullet", &HitProbe::byBullet);
  }
  void takeInt(int d) { ints.push_back(d); }
  void takeFloat(float d) { floats.push_back(d); }
  void applyFloat(float d) { applied.push_back(d); }
  void byBullet(Vec3 dir) { directions.push_back(dir); }
  std::vector<int> ints;
  std::vector<float> floats, applied;
  std::vector<Vec3> directions;
  int triggers = 0;
  void onTriggerBegin(sp::Collider&) override { ++triggers; }
};

class LauncherTest : public sptest::PackagesTest {
 protected:
  // A launcher at the origin facing +z and an enemy 20 m ahead whose collider is on a child.
  sp::WeaponLauncher& makeRange(sp::ProjectileSettings settings, bool kinematicTarget = true) {
    loadTestScene([=](sp::Scene& s) {
      sp::SceneObject& gun = s.createObject("Gun");
      gun.transform().setPosition(Vec3(0.f, 1.f, 0.f));
      gun.addComponent<sp::BoxCollider>(Vec3(0.5f));  // the shooter's own collider
      auto& l = gun.addComponent<sp::WeaponLauncher>();
      l.Missile = sp::makeProjectileTemplate("Shot", settings);
      l.reloadTime = 0.5f;

      sp::SceneObject& enemy = s.createObject("Enemy");
      enemy.transform().setPosition(Vec3(0.f, 0.f, 20.f));
      enemy.addComponent<HitProbe>();
      sp::SceneObject& part = enemy.createChild("Torso");
      part.transform().setLocalPosition(Vec3(0.f, 1.f, 0.f));
      // The box is 2 m wide and centred at height 1 and z 20. A shot fired from height 1 along +z
      // therefore meets its near face at z 19.
      part.addComponent<sp::BoxCollider>(Vec3(2.f));
      part.addComponent<HitProbe>();
      // The body is on the enemy and the collider on its child, which is what separates the object
      // hit from the object told. Gravity is off because the range has no ground to hold a dynamic
      // enemy up.
      sp::addRigidbody(enemy, 50.f,
                       kinematicTarget ? sp::BodyType::Kinematic : sp::BodyType::Dynamic)
          .setUseGravity(false);
    });
    return *engine->findObjectOfType<sp::WeaponLauncher>();
  }
  HitProbe& bodyProbe() { return *engine->findObject("Enemy")->getComponent<HitProbe>(); }
  HitProbe& partProbe() {
    return *engine->findObject("Enemy")->findChild("Torso")->getComponent<HitProbe>();
  }
};

TEST_F(LauncherTest, ShootRespectsTheReloadTimeAndAmmunition) {
  auto& l = makeRange({});
  engine->frame();
  EXPECT_TRUE(l.Shoot());
  EXPECT_FALSE(l.Shoot()) << "still reloading";
  engine->runGameSeconds(0.3);
  EXPECT_FALSE(l.Shoot());
  // Together with the 0.3 s above this makes 0.55 s, just past the reload time of 0.5 s.
  engine->runGameSeconds(0.25);
  EXPECT_TRUE(l.Shoot());
  // Held down for 3 s at one try per frame, it fires every 0.5 s (it has just fired).
  int fired = 0;
  // At 60 frames per second shots fall at about 0.5, 1.0, 1.5, 2.0 and 2.5 s. The one due at 3.0 s
  // comes after the last try, hence five and not six.
  for (int i = 0; i < 180; ++i) {
    if (l.Shoot()) ++fired;
    engine->frame();
  }
  EXPECT_EQ(fired, 5);
  l.ammo = 1;
  engine->runGameSeconds(1.0);
  EXPECT_TRUE(l.Shoot());
  engine->runGameSeconds(1.0);
  EXPECT_FALSE(l.Shoot()) << "out of ammunition";
  // Two single shots, five from the loop and one on the last round make eight; refused tries are
  // not counted.
  EXPECT_EQ(l.shotsFired(), 8);

  l.Missile = nullptr;
  // Ammunition had run out, so it is changed to make sure the refusal comes from the missing
  // template.
  l.ammo = -1;
  engine->runGameSeconds(1.0);
  EXPECT_FALSE(l.Shoot());
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no projectile template"));
}

TEST_F(LauncherTest, ARayBulletHitsAChildColliderAndTellsTheBodysObject) {
  struct Case {
    sp::DamageArg arg;
    const char* name;
  };
  for (Case c : {Case{sp::DamageArg::Int, "TakeDamage"}, Case{sp::DamageArg::Float, "TakeDamage"},
                 Case{sp::DamageArg::Float, "ApplyDamage"}}) {
    sp::ProjectileSettings settings;
    settings.damage = 12.f;
    settings.message = {c.name, c.arg};
    settings.speed = 150.f;  // 3 m per step: the ray covers each step's travel
    // The range is loaded anew for each case, so the probes start empty and one exact entry can be
    // expected.
    auto& l = makeRange(settings);
    engine->frame();
    ASSERT_TRUE(l.Shoot());
    sp::Ref<sp::SceneObject> shot(l.lastProjectile());
    EXPECT_EQ(shot->tag(), "Bullet");
    // At 150 m/s the shot could cover 45 m in this time, well beyond the enemy at 19 m.
    engine->runGameSeconds(0.3);
    EXPECT_FALSE(shot) << "the bullet is gone after its hit";
    auto& body = bodyProbe();
    if (c.arg == sp::DamageArg::Int) {
      EXPECT_EQ(body.ints, (std::vector<int>{12}));
    } else if (std::string(c.name) == "TakeDamage") {
      EXPECT_EQ(body.floats, (std::vector<float>{12.f}));
    } else {
      EXPECT_EQ(body.applied, (std::vector<float>{12.f}));
    }
    // The direction arrives in a separate hitByBullet message, sent once beside the damage.
    ASSERT_EQ(body.directions.size(), 1u);
    EXPECT_TRUE(sp::math::approx(body.directions[0], sp::math::kForward, 1e-3f));
    auto& part = partProbe();
    EXPECT_TRUE(part.ints.empty() && part.floats.empty() && part.directions.empty())
        << "the collider's own object is not the one told";
  }
}

TEST_F(LauncherTest, ABulletThatMissesVanishesAfterItsLifeTimeAndExplodesOnHitWhenAsked) {
  sp::ProjectileSettings settings;
  // The shot must still exist after 0.4 s and be gone after 0.6 s, which brackets this life time.
  settings.lifeTime = 0.5f;
  settings.explode = true;
  settings.explosion = sp::makeTemplate("Boom", [](sp::SceneObject&) {});
  auto& l = makeRange(settings);
  l.transform().setRotation(sp::math::fromEuler(0.f, 90.f, 0.f));  // aim away from the enemy
  engine->frame();
  ASSERT_TRUE(l.Shoot());
  sp::Ref<sp::SceneObject> miss(l.lastProjectile());
  engine->runGameSeconds(0.4);
  EXPECT_TRUE(miss);
  engine->runGameSeconds(0.2);
  EXPECT_FALSE(miss);
  EXPECT_EQ(engine->findObject("Boom(Clone)"), nullptr) << "no explosion without a hit";

  l.transform().setRotation(sp::math::identity());
  engine->runGameSeconds(0.5);
  ASSERT_TRUE(l.Shoot());
  engine->runGameSeconds(0.3);
  sp::SceneObject* boom = engine->findObject("Boom(Clone)");
  ASSERT_NE(boom, nullptr);
  EXPECT_NEAR(boom->transform().position().z, 19.f, 0.1f) << "at the near face of the box";
  EXPECT_EQ(bodyProbe().floats.size(), 1u);
}

TEST_F(LauncherTest, AHeavyProjectileIsAKinematicTriggerThatStopsAtWhatItEnters) {
  sp::ProjectileSettings settings;
  settings.hit = sp::ProjectileHit::Trigger;
  settings.speed = 30.f;
  settings.tag = "Untagged";
  // The projectile is kinematic here, so the enemy is made dynamic instead of the default
  // kinematic.
  auto& l = makeRange(settings, false);
  engine->frame();
  ASSERT_TRUE(l.Shoot());
  sp::Ref<sp::SceneObject> shot(l.lastProjectile());
  auto* rb = shot->getComponent<sp::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_TRUE(shot->getComponent<sp::SphereCollider>()->isTrigger());
  engine->runGameSeconds(1.0);
  EXPECT_FALSE(shot) << "it stopped at the enemy";
  EXPECT_GE(bodyProbe().triggers, 1) << "the enemy heard the trigger";
  EXPECT_TRUE(bodyProbe().floats.empty())
      << "a heavy projectile leaves the damage to its hit handler";
}

TEST_F(LauncherTest, AProjectileTellsItsOwnComponentsWhatItHitOnce) {
  for (sp::ProjectileHit kind : {sp::ProjectileHit::Ray, sp::ProjectileHit::Trigger}) {
    sp::ProjectileSettings settings;
    settings.hit = kind;
    settings.speed = 60.f;
    auto& l = makeRange(settings, kind == sp::ProjectileHit::Ray);
    engine->frame();
    ASSERT_TRUE(l.Shoot());
    std::vector<std::string> hits;
    Vec3 point{0.f}, dir{0.f};
    // The listener is added straight after the shot and before the next frame, so it is in place
    // before the projectile travels.
    l.lastProjectile()->getComponent<sp::Projectile>()->onHit.add(
        [&](sp::SceneObject& o, const Vec3& p, const Vec3& d) {
          hits.push_back(o.name());
          point = p;
          dir = d;
        });
    engine->runGameSeconds(1.0);
    EXPECT_EQ(hits, (std::vector<std::string>{"Enemy"})) << "the body's object, once";
    // The margin is wider than for the fast ray shot above: at 60 m/s a physics step of 0.02 s
    // covers 1.2 m, so a trigger can report its contact some way off the face.
    EXPECT_NEAR(point.z, 19.f, 0.8f);
    EXPECT_TRUE(sp::math::approx(dir, sp::math::kForward, 1e-3f));
  }
}

TEST_F(LauncherTest, MultiWeaponLaunchesWeaponIAndAiLaunchersAnnounceTheirShots) {
  loadTestScene([](sp::Scene& s) {
    sp::SceneObject& ship = s.createObject("Ship");
    auto shot = sp::makeProjectileTemplate("Shot", {});
    for (const char* n : {"Left", "Right"}) {
      auto& l = ship.createChild(n).addComponent<sp::WeaponLauncher>();
      l.Missile = shot;
      l.reloadTime = 1.f;
      l.isAI = true;
    }
    // Added after both children have their launchers. The weapons list is never filled by hand,
    // yet holds both in the order they were created.
    ship.addComponent<sp::MultiWeaponLauncher>();
  });
  auto* multi = engine->findObjectOfType<sp::MultiWeaponLauncher>();
  ASSERT_EQ(multi->weapons.size(), 2u);
  int notices = 0;
  // The event is shared by all launchers and carries a flag; only notices with the flag on are
  // counted.
  sp::WeaponLauncher::aiLauncherFired().add([&](bool on) { notices += on ? 1 : 0; });
  engine->frame();
  EXPECT_TRUE(multi->launchWeapon(1));
  EXPECT_FALSE(multi->launchWeapon(1)) << "its own reload applies";
  EXPECT_TRUE(multi->launchWeapon(0));
  // Indexes outside the list, above or below, are refused without firing.
  EXPECT_FALSE(multi->launchWeapon(2));
  EXPECT_FALSE(multi->launchWeapon(-1));
  EXPECT_EQ(notices, 2);
  // The retry during the reload was refused, so the right launcher counts one shot.
  EXPECT_EQ(multi->weapons[1]->shotsFired(), 1);
}

}  // namespace
