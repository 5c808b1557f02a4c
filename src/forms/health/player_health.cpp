#include "forms/health/player_health.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"

namespace {
constexpr float kRegenCeiling = 100.f;
}

void PlayerHealth::onCreate() {
  currentHealth = startingHealth;
  if (!healthBar)
    if (sp::SceneObject* bar = engine().findObject("HealthBar"))
      healthBar = bar->getComponent<sp::Slider>();
  audio_ = getComponent<sp::AudioSource>();
  refreshBar();
}

void PlayerHealth::refreshBar() {
  if (sp::Slider* bar = healthBar.get()) bar->setValue(currentHealth * 0.01f);
}

void PlayerHealth::onUpdate() {
  timer_ += engine().time().deltaTime() * healthRegen;
  if (timer_ >= 1.f && currentHealth < kRegenCeiling && !isDead_) {
    currentHealth += 1.f;
    timer_ = 0.f;
  }
  refreshBar();
}

void PlayerHealth::DamagePlayer(float damageTaken) {
  if (isDead_) return;
  currentHealth -= damageTaken;
  // No clips or no source: the hit lands silently.
  if (useHitSounds && !hitSounds.empty() && audio_) {
    int i = engine().random().range(0, static_cast<int>(hitSounds.size()));
    if (hitSounds[i]) audio_->playOneShot(hitSounds[i]);
  }
  if (currentHealth > 0.f) return;
  if (destroyPlayerOnDeath) {
    engine().destroy(object());
  } else {
    sp::log::info("Player has died");
    isDead_ = true;
  }
}
