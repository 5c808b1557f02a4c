#include "forms/health/player_health_bike.h"

#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "forms/health/player_car_health.h"
#include "platform/physics/physics.h"

namespace {
constexpr float kHardRamSpeed = 7.f;
constexpr float kSoftRamSpeed = 6.f;
}  // namespace

PlayerHealthBike::PlayerHealthBike() {
  onMessage(msg::TakeDamage, &PlayerHealthBike::TakeDamage);
  onMessage(msg::ApplyDamage, &PlayerHealthBike::ApplyDamage);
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
  if (speed > kHardRamSpeed) sp::send(*c.object, msg::TakeDamageAmount, 100.f);
  if (speed < kSoftRamSpeed) sp::send(*c.object, msg::TakeDamageAmount, 50.f);
}
