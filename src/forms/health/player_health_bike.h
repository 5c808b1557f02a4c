#pragma once
// The damage receiver of the bike and the flying vehicle: "TakeDamage"/"ApplyDamage" with an
// int lower the level's health pool. With `applyDamage` on it also rams enemies it collides
// with: above 7 m/s they take 100, below 6 m/s 50.
#include "platform/core/engine.h"

class PlayerHealthBike : public sp::Component {
  SP_COMPONENT(PlayerHealthBike)
 public:
  PlayerHealthBike();
  float startingHealth = 100.f;
  float currentHealth = 0.f;
  sp::Ref<sp::SceneObject> carRope{"carRope"};
  // Editor event list; nothing invokes it.
  sp::ActionList<> healthZeroEvent;
  // Ramming damage: set by the level content (on for the bike, off for the flying vehicle).
  bool applyDamage = false;

  void TakeDamage(int damageAmount);
  void ApplyDamage(int damageAmount);
  void EnableRope();
  void UpdateHealth() {}

  void onCollisionBegin(const sp::Collision& c) override;
};
