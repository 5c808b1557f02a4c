#include "combat/enemies/car_destruction_script.h"

#include <cmath>

#include "combat/enemies/enemy_car_health_system.h"
#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "combat/object_container.h"
#include "foundation/level_link.h"

namespace {
struct DestructionEvents {
  sp::Event<int, EnemyType> exploded;
  sp::Event<> flyingExploded;
};
DestructionEvents& destructionEvents() {
  static sp::PerEngine<DestructionEvents> s;
  return s.get();
}
}  // namespace

sp::Event<int, EnemyType>& CarDestructionScript::CarExplodedEvent() {
  return destructionEvents().exploded;
}
sp::Event<>& CarDestructionScript::FlyinCarExplodedEvent() {
  return destructionEvents().flyingExploded;
}

CarDestructionScript::CarDestructionScript() {
  onMessage(msg::TakeDamageAmount, &CarDestructionScript::TakeDamage);
}

void CarDestructionScript::TakeDamage(float damageAmount) {
  // A float hit (a fireball, a strike) wears the health down as a whole-number one does; the
  // health system's death comes back here through `explode`.
  if (auto* health = getComponent<EnemyCarHealthSystem>();
      health && health->currentHealth > 0.f && !health->isDying()) {
    health->TakeDamage(static_cast<int>(std::ceil(damageAmount)));
    return;
  }
  explode();
}

void CarDestructionScript::explode() {
  // Two hits in one step would leave two wrecks and score twice.
  if (destroyed_) return;
  destroyed_ = true;
  sp::Transform& t = transform();
  LevelPort* l = level();
  if (l && l->sharedTemplates().wreckedCar)
    engine().instantiate(l->sharedTemplates().wreckedCar, t.position(), t.rotation());
  else
    sp::log::warn(toString(), ": no wreck to leave");
  CarExplodedEvent().raise(kScore, EnemyType::CAR);
  if (!isFlyingCar) {
    object().setActive(false);
    return;
  }
  FlyinCarExplodedEvent().raise();
  engine().destroy(object());
}
