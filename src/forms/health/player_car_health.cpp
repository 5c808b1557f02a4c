#include "forms/health/player_car_health.h"

#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "foundation/level_link.h"
#include "platform/packages/car_controller.h"

void chargeLevelHealth(const sp::Component& receiver, int damageAmount) {
  if (!level()) {
    sp::log::warn(receiver.toString(), ": ", damageAmount, " damage with no level to charge");
    return;
  }
  levelLink().healthLost.raise(static_cast<float>(damageAmount));
}

PlayerCarHealth::PlayerCarHealth() {
  onMessage(msg::TakeDamage, &PlayerCarHealth::TakeDamage);
  onMessage(msg::ApplyDamage, &PlayerCarHealth::ApplyDamage);
}

void PlayerCarHealth::onStart() {
  if (LevelPort* l = level()) currentHealth = l->health();
  if (auto* car = getComponent<sp::CarController>()) {
    car->startEngine();
    car->canControl = true;
  }
}

void PlayerCarHealth::TakeDamage(int damageAmount) {
  chargeLevelHealth(*this, damageAmount);
}

void PlayerCarHealth::ApplyDamage(int damageAmount) {
  chargeLevelHealth(*this, damageAmount);
}
