#include "combat/enemies/enemy_car_health_system.h"

#include "combat/enemies/car_destruction_script.h"
#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "platform/packages/car_controller.h"
#include "platform/physics/collision.h"

void EnemyCarHealthSystem::onCreate() {
  onMessage(msg::TakeDamage, &EnemyCarHealthSystem::TakeDamage);
}

void EnemyCarHealthSystem::onEnabled() {
  // Shown again after its destruction switched it off: whole again.
  if (!dying_) return;
  currentHealth = totalHealth;
  dying_ = false;
}

void EnemyCarHealthSystem::onStart() {
  currentHealth = totalHealth;
  aus = getComponent<sp::AudioSource>();
}

bool EnemyCarHealthSystem::controllable() const {
  auto* car = getComponent<sp::CarController>();
  return !car || car->canControl;
}

void EnemyCarHealthSystem::onUpdate() {
  if (auto* s = sp.get()) {
    const bool outOfControl = !controllable();
    if (s->activeSelf() != outOfControl) s->setActive(outOfControl);
  }
  if (auto* bar = slider.get()) {
    const float wanted = totalHealth > 0.f ? currentHealth / totalHealth : 0.f;
    const float step = sp::math::clamp(2.f * engine().time().fixedDeltaTime(), 0.f, 1.f);
    bar->setFillAmount(bar->fillAmount() + (wanted - bar->fillAmount()) * step);
  }
}

void EnemyCarHealthSystem::onCollisionBegin(const sp::Collision& c) {
  if (c.object && c.object->compareTag("Player")) hit(static_cast<float>(damage));
}

void EnemyCarHealthSystem::TakeDamage(int val) {
  hit(static_cast<float>(val));
}

void EnemyCarHealthSystem::hit(float amount) {
  if (!controllable() || currentHealth <= 0.f) return;
  currentHealth -= amount;
  if (currentHealth <= 0.f) death();
}

void EnemyCarHealthSystem::death() {
  dying_ = true;
  if (particleDestroy) {
    auto& fx =
        engine().instantiate(particleDestroy, transform().position(), transform().rotation());
    engine().destroy(fx, kEffectLife);
  }
  if (auto* a = aus.get()) a->play();
  auto& prefs = engine().prefs();
  prefs.setInt(kKiloMetersPref, prefs.getInt(kKiloMetersPref, 0) + kKiloMetersPerCar);
  // The car's destruction, where it has one: the wreck and the points.
  if (auto* destruction = getComponent<CarDestructionScript>()) {
    destruction->explode();
    return;
  }
  callLater("ResetCar", kResetDelay, &EnemyCarHealthSystem::resetCar);
}

void EnemyCarHealthSystem::resetCar() {
  object().setActive(false);
  currentHealth = totalHealth;
  dying_ = false;
}
