#pragma once
// The car's damage receiver: "TakeDamage"/"ApplyDamage" with an int lower the level's pool.
#include "platform/core/engine.h"

class PlayerCarHealth : public sp::Component {
  SP_COMPONENT(PlayerCarHealth)
 public:
  PlayerCarHealth();
  // The level's health when the car started; not kept up to date.
  float currentHealth = 0.f;

  void TakeDamage(int damageAmount);
  void ApplyDamage(int damageAmount);
  void OnWatchVideo() {}

  void onStart() override;
};

// Charges the level's health pool; without a level manager the hit is logged and dropped.
void chargeLevelHealth(const sp::Component& receiver, int damageAmount);
