#include <gtest/gtest.h>

#include "city/scenery/destroyable_static_object.h"
#include "city/scenery/effect_timers.h"
#include "city/scenery/self_destruct.h"
#include "city_fixture.h"
#include "foundation/event_manager.h"
#include "platform/gfx/gfx.h"
#include "scenes/models/city_life_models.h"

namespace {

using scenes::models::PropKind;
using sp::Vec3;

constexpr int kPropLayer = 10;
constexpr int kDebrisLayer = 11;

class SceneryTest : public sptest::CityTest {
 protected:
  DestroyableStaticObject& placeProp(PropKind kind, const Vec3& at) {
    sp::SceneObject& o = engine->instantiate(
        scenes::models::propTemplate(kind, kPropLayer, kDebrisLayer), at, sp::math::identity());
    return *o.getComponent<DestroyableStaticObject>();
  }
  std::vector<sp::SceneObject*> pieces(DestroyableStaticObject& d) {
    std::vector<sp::SceneObject*> out;
    for (auto* c : d.object().getComponentsInChildren<sp::Collider>(true))
      if (&c->object() != &d.object()) out.push_back(&c->object());
    return out;
  }
};

TEST_F(SceneryTest, AShotBreaksThePropWithTheHitDirectionAndCleansUpEightSecondsLater) {
  for (PropKind kind : {PropKind::ParkedCar, PropKind::Barrel, PropKind::Kiosk}) {
    loadCity({});
    DestroyableStaticObject& d = placeProp(kind, Vec3(0.f));
    sp::Ref<sp::SceneObject> prop = &d.object();
    engine->runFrames(2);
    ASSERT_TRUE(d.rb->isKinematic()) << "it stands still until hit";
    ASSERT_EQ(d.object().child(0)->name(), "Detail");
    ASSERT_NE(d.object().findChild("ActionEffect"), nullptr);
    auto parts = pieces(d);
    ASSERT_GE(parts.size(), 3u);
    std::vector<sp::Ref<sp::SceneObject>> partRefs(parts.begin(), parts.end());
    std::uint64_t sounds = d.audioSrc->oneShotCount();
    sp::sendNamed(d.object(), "hitByBullet", Vec3(0.f, 0.f, 1.f));
    EXPECT_FALSE(d.rb->isKinematic());
    EXPECT_TRUE(d.blackened());
    EXPECT_EQ(d.getComponent<sp::MeshRenderer>()->material().color, sp::Color::black());
    EXPECT_EQ(d.audioSrc->oneShotCount() - sounds, 1u) << "one crash clip";
    for (auto* p : parts) {
      auto* body = p->getComponent<sp::Rigidbody>();
      ASSERT_NE(body, nullptr) << p->name();
      EXPECT_TRUE(sp::math::approx(body->velocity() * body->mass(), Vec3(0.f, 20.f, 10.f), 1e-3f))
          << p->name();
    }
    runSeconds(3.1);
    for (auto& p : partRefs) EXPECT_FALSE(p) << "pieces go 3 s after the break";
    log->clear();
    runSeconds(4.8);
    EXPECT_TRUE(prop);
    runSeconds(0.2);
    EXPECT_FALSE(prop) << "cleaned up 8 s after the hit";
    EXPECT_TRUE(log->contains("Analytics event Ambient: CarDestroyed = 1"));
  }
}

TEST_F(SceneryTest, TheHeavyProjectileBreaksAPropAsAShotDoes) {
  sp::SceneObject* ball = nullptr;
  loadCity([&](sp::Scene& s) {
    ball = &s.createObject("Fireball(Clone)");
    ball->setTag(DestroyableStaticObject::kHeavyProjectileTag);
    ball->transform().setPosition(Vec3(0.f, 0.7f, -10.f));
    ball->addComponent<sp::SphereCollider>(0.4f, Vec3(0.f), true);
    sp::addRigidbody(*ball, 1.f, sp::BodyType::Kinematic);
  });
  DestroyableStaticObject& d = placeProp(PropKind::Barrel, Vec3(0.f));
  engine->runFrames(2);
  EXPECT_EQ(d.hits(), 0);
  ball->transform().setPosition(Vec3(0.f, 0.7f, -0.9f));
  engine->runFrames(2);
  EXPECT_EQ(d.hits(), 1);
  EXPECT_TRUE(d.blackened());
  for (auto* p : pieces(d)) {
    auto* body = p->getComponent<sp::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity().z, 5.f) << "thrown away from the blast";
  }
}

TEST_F(SceneryTest, ACarDrivenIntoItPushesItBlackensItAndPlaysOneCrash) {
  sp::SceneObject* car = nullptr;
  loadCity([&](sp::Scene& s) {
    car = &s.createObject("PoliceCar");
    car->setTag("Player");
    car->transform().setPosition(Vec3(0.f, 0.8f, -12.f));
    car->addComponent<sp::BoxCollider>(Vec3(1.8f, 0.8f, 4.2f));
    auto& rb = sp::addRigidbody(*car, 1200.f);
    rb.setUseGravity(false);
  });
  DestroyableStaticObject& d = placeProp(PropKind::Barrel, Vec3(0.f));
  sp::Ref<sp::SceneObject> prop = &d.object();
  engine->runFrames(2);
  car->getComponent<sp::Rigidbody>()->setVelocity(Vec3(0.f, 0.f, 12.f));
  std::uint64_t sounds = d.audioSrc->oneShotCount();
  for (int i = 0; i < 120 && !d.blackened(); ++i) engine->frame();
  ASSERT_TRUE(d.blackened());
  EXPECT_FALSE(d.rb->isKinematic()) << "the trigger woke it before the contact";
  engine->frame();
  EXPECT_GT(d.rb->velocity().z, 8.f) << "pushed along the car's way";
  EXPECT_EQ(d.audioSrc->oneShotCount() - sounds, 1u);
  // Every further contact within the 8 s schedules another clean-up; the first one wins.
  runSeconds(7.7);
  EXPECT_TRUE(prop);
  runSeconds(0.5);
  EXPECT_FALSE(prop);
}

TEST_F(SceneryTest, EachPropCountsOnceWhetherCleanedUpOrUnloadedWithItsLevel) {
  loadCity({});
  DestroyableStaticObject& hit = placeProp(PropKind::Kiosk, Vec3(0.f));
  DestroyableStaticObject& standing = placeProp(PropKind::ParkedCar, Vec3(20.f, 0.f, 0.f));
  engine->frame();
  hit.hitByBullet(Vec3(1.f, 0.f, 0.f));
  hit.hitByBullet(Vec3(1.f, 0.f, 0.f));
  runSeconds(8.2);
  EXPECT_EQ(sceneryTally().hit, 1);
  EXPECT_EQ(sceneryTally().cleanedUp, 1) << "two clean-ups scheduled, one ran";
  EXPECT_FALSE(standing.counted());
  standing.object().setActive(false);
  EXPECT_TRUE(standing.counted());
  standing.object().setActive(true);
  standing.object().setActive(false);
  EXPECT_TRUE(standing.counted());
}

TEST_F(SceneryTest, SelfDestructShakesWithinItsRangeThenExplodesAndStopsListening) {
  for (std::uint64_t seed : {3u, 8u, 21u}) {
    sp::EngineConfig cfg;
    cfg.seed = seed;
    makeEngine(cfg);
    loadCity([](sp::Scene& s) { s.createObject("Events").addComponent<EventManager>(); });
    sp::SceneObject& prop = engine->instantiate(scenes::models::hideoutPropTemplate(0),
                                                Vec3(5.f, 0.f, 5.f), sp::math::identity());
    sp::Ref<sp::SceneObject> ref = &prop;
    auto& s = *prop.getComponent<SelfDestruct>();
    auto* audio = prop.getComponent<sp::AudioSource>();
    engine->frame();
    EventManager::TriggerEvent("Destroy");
    EXPECT_TRUE(s.triggered());
    EXPECT_EQ((*EventManager::instance()->eventDictionary)["Destroy"].listenerCount(), 0);
    double start = engine->time().time(), firstMove = -1.0;
    Vec3 last = prop.transform().position();
    float lastYaw = prop.transform().eulerAngles().y;
    while (ref) {
      engine->frame();
      if (!ref) break;
      Vec3 now = prop.transform().position();
      float step = sp::math::length(now - last);
      if (step > 0.f && firstMove < 0.0) {
        firstMove = engine->time().time() - start;
        EXPECT_TRUE(audio->isPlaying());
        EXPECT_GE(audio->pitch(), 0.75f);
        EXPECT_LE(audio->pitch(), 1.75f);
      }
      EXPECT_LE(step, s.shake * 1.415f);
      EXPECT_FLOAT_EQ(now.y, 0.f);
      float yaw = std::abs(std::remainder(prop.transform().eulerAngles().y - lastYaw, 360.f));
      EXPECT_LE(yaw, 100.f * s.shake + 1e-3f);
      last = now;
      lastYaw = prop.transform().eulerAngles().y;
      ASSERT_LT(engine->time().time() - start, 4.1) << "gone within 1 + 3 s";
    }
    double total = engine->time().time() - start;
    EXPECT_GE(firstMove, 0.0);
    EXPECT_LE(firstMove, 1.05);
    EXPECT_GE(total - firstMove, 0.95) << "shakes for 1 to 3 s";
    EXPECT_NE(engine->findObject("Explosion(Clone)"), nullptr);
    EventManager::TriggerEvent("Destroy");
  }
}

TEST_F(SceneryTest, TimersCountGameTimeAndTheDelayedSoundCountsRealTime) {
  sp::SceneObject *flash = nullptr, *debris = nullptr, *alarm = nullptr;
  loadCity([&](sp::Scene& s) {
    flash = &s.createObject("Flash");
    flash->addComponent<DisableAfterTime>().delayTime = 1.f;
    debris = &s.createObject("Debris");
    debris->addComponent<DestroyByTimeExtended>().lifeTime = 2.f;
    alarm = &s.createObject("Alarm");
    alarm->addComponent<sp::AudioSource>().setClip(sp::clips::siren("alarm"));
    alarm->addComponent<PlayDelayedSoundOnEnable>();
    alarm->setActive(false);
  });
  sp::Ref<sp::SceneObject> debrisRef = debris;
  runSeconds(0.95);
  EXPECT_TRUE(flash->activeSelf());
  runSeconds(0.1);
  EXPECT_FALSE(flash->activeSelf());
  flash->setActive(true);
  runSeconds(1.05);
  EXPECT_FALSE(flash->activeSelf()) << "each enable schedules it again";
  EXPECT_FALSE(debrisRef);

  engine->time().setTimeScale(0.00001f);
  alarm->setActive(true);
  auto* audio = alarm->getComponent<sp::AudioSource>();
  engine->runFrames(15);  // 0.25 s of real time
  EXPECT_FALSE(audio->isPlaying());
  engine->runFrames(6);  // 0.35 s
  EXPECT_TRUE(audio->isPlaying()) << "paused game, real time counts";
  engine->time().setTimeScale(1.f);
}

}  // namespace
