// Ramming from real collisions, and the self-contained health with its regeneration, sounds
// and death.
#include <gtest/gtest.h>

#include "forms/health/player_health.h"
#include "forms/health/player_health_bike.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/procedural_clips.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace {

using sp::Vec3;

// Counts the float "TakeDamage" messages its object hears.
class DamageLog : public sp::Component {
  SP_COMPONENT(DamageLog)
 public:
  DamageLog() { onMessage("TakeDamage", &DamageLog::TakeDamage); }
  std::vector<float> hits;
  void TakeDamage(float d) { hits.push_back(d); }
};

class RammingTest : public sptest::EngineTest {
 protected:
  // A bike-sized body launched at `speed` into a box; returns what the box heard.
  std::vector<float> ram(float speed, bool applyDamage = true, const char* tag = "Enemy") {
    makeEngine();
    DamageLog* enemy = nullptr;
    sp::Rigidbody* body = nullptr;
    loadTestScene([&](sp::Scene& s) {
      auto& e = s.createObject("EnemyCar");
      e.setTag(tag);
      e.transform().setPosition(Vec3(0.f, 1.f, 6.f));
      e.addComponent<sp::BoxCollider>(Vec3(2.f, 2.f, 2.f));
      enemy = &e.addComponent<DamageLog>();
      auto& b = s.createObject("PoliceBike");
      b.transform().setPosition(Vec3(0.f, 1.f, 0.f));
      b.addComponent<sp::SphereCollider>(0.5f);
      body = &sp::addRigidbody(b, 200.f);
      body->setUseGravity(false);
      b.addComponent<PlayerHealthBike>().applyDamage = applyDamage;
    });
    engine->runFrames(1);
    body->setVelocity(Vec3(0.f, 0.f, speed));
    engine->runGameSeconds(2.5);
    return enemy->hits;
  }
};

TEST_F(RammingTest, HitsByImpactSpeed) {
  struct Row {
    float speed;
    std::vector<float> sent;
  };
  for (const Row& row : {Row{10.f, {100.f}}, Row{6.5f, {}}, Row{3.f, {50.f}}})
    EXPECT_EQ(ram(row.speed), row.sent) << "speed " << row.speed;
}

TEST_F(RammingTest, NothingWithoutTheSwitchOrOnAnythingButAnEnemy) {
  EXPECT_TRUE(ram(10.f, false).empty());
  EXPECT_TRUE(ram(10.f, true, "Untagged").empty());
}

class PlayerHealthTest : public sptest::EngineTest {
 protected:
  PlayerHealth* health = nullptr;
  sp::AudioSource* source = nullptr;
  void build(const std::function<void(PlayerHealth&)>& tune = {}) {
    makeEngine();
    loadTestScene([&](sp::Scene& s) {
      auto& o = s.createObject("Tower");
      source = &o.addComponent<sp::AudioSource>();
      health = &o.addComponent<PlayerHealth>();
      if (tune) tune(*health);
    });
  }
};

TEST_F(PlayerHealthTest, RegeneratesAPointAboutEveryTwoThirdsOfASecondBelowAHundred) {
  build();
  engine->runGameSeconds(3.0);
  EXPECT_FLOAT_EQ(health->currentHealth, 100.f) << "never above 100";
  health->DamagePlayer(50.f);
  EXPECT_FLOAT_EQ(health->currentHealth, 50.f);
  // The timer ran on while health was full, so the first point comes at the next frame; then
  // one point each time the timer fills again.
  std::vector<double> ticks;
  float last = health->currentHealth;
  while (ticks.size() < 4) {
    engine->runFrames(1);
    if (health->currentHealth != last) {
      EXPECT_FLOAT_EQ(health->currentHealth, last + 1.f);
      last = health->currentHealth;
      ticks.push_back(engine->time().time());
    }
  }
  for (size_t i = 1; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0 / 1.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(PlayerHealthTest, DeathStopsDamageAndRegeneration) {
  build();
  engine->runFrames(1);
  health->DamagePlayer(120.f);
  EXPECT_TRUE(health->isDead());
  EXPECT_TRUE(log->contains("Player has died"));
  float left = health->currentHealth;
  health->DamagePlayer(10.f);
  engine->runGameSeconds(2.0);
  EXPECT_FLOAT_EQ(health->currentHealth, left);
}

TEST_F(PlayerHealthTest, DeathCanDestroyItsObject) {
  build([](PlayerHealth& h) { h.destroyPlayerOnDeath = true; });
  engine->runFrames(1);
  health->DamagePlayer(100.f);
  engine->runFrames(1);
  EXPECT_EQ(engine->findObject("Tower"), nullptr);
}

TEST_F(PlayerHealthTest, HitSoundsPlayOnlyWhenThereAreSome) {
  build([](PlayerHealth& h) { h.useHitSounds = true; });
  engine->runFrames(1);
  health->DamagePlayer(5.f);  // no clips: a silent hit, no failure
  EXPECT_EQ(source->oneShotCount(), 0u);
  health->hitSounds = {sp::clips::click("Clang", 900.f)};
  health->DamagePlayer(5.f);
  EXPECT_EQ(source->oneShotCount(), 1u);
  EXPECT_FLOAT_EQ(health->currentHealth, 90.f);
}

}  // namespace
