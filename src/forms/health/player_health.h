#pragma once
// A health of its own for objects that keep one: regenerates a point at a time up to 100,
// plays a hit sound on damage, and at 0 dies (or destroys its object).
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace sp {
class AudioSource;
class Slider;
}  // namespace sp

class PlayerHealth : public sp::Component {
  SP_COMPONENT(PlayerHealth)
 public:
  float startingHealth = 100.f;
  float currentHealth = 100.f;
  sp::Ref<sp::Slider> healthBar{"healthBar"};
  float healthRegen = 1.5f;  // ticks per second
  bool useHitSounds = false;
  bool destroyPlayerOnDeath = false;
  int hitSoundSize = 0;  // editor only
  std::vector<sp::ClipRef> hitSounds;
  std::vector<bool> foldOutListHit;  // editor only

  bool isDead() const { return isDead_; }
  void DamagePlayer(float damageTaken);

  void onCreate() override;
  void onUpdate() override;

 private:
  void refreshBar();
  bool isDead_ = false;
  sp::Ref<sp::AudioSource> audio_{"audio"};
  float timer_ = 0.f;
};
