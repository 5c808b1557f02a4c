#include "forms/health/player_health_bike.h"

#include "platform/physics/physics.h"
#include "forms/health/player_car_health.h"

namespace {
constexpr float kHardRamSpeed = 7.f;
constexpr float kSoftRamSpeed = 6.f;
}  // namespace

PlayerHealthBike::PlayerHealthBike() {
  onMessage("TakeDamage", &PlayerHealthBike::TakeDamage);
  onMessage("ApplyDamage", &PlayerHealthBike::ApplyDamage);
}

void PlayerHealthBike::TakeDamage(int damageAmount) {
  chargeLevelHealth(*this, damageAmount);
}

void PlayerHealthBike::ApplyDamage(int damageAmount) {
  TakeDamage(damageAmount);
}

void PlayerHealthBike::EnableRope() {
  carRope->setActive(true);
}

void PlayerHealthBike::onCollisionBegin(const sp::Collision& c) {
  if (!applyDamage || !c.object || !c.object->compareTag("Enemy")) return;
  // The speed at the moment of impact: the body's velocity now is already the bounce.
  float speed = glm::length(c.impactVelocity);
  if (speed > kHardRamSpeed) engine().sendNamed(*c.object, "TakeDamage", 100.f);
  if (speed < kSoftRamSpeed) engine().sendNamed(*c.object, "TakeDamage", 50.f);
}
