#include "combat/weapons/custom_bullet_script.h"

#include "foundation/message_names.h"

CustomBulletScript::CustomBulletScript() {
  onMessage(msg::SetHomingTarget, &CustomBulletScript::SetHomingTarget);
}

void CustomBulletScript::onStart() {
  damageReciever.sender = &transform();
  damageReciever.damage = damage;
  engine().destroy(object(), kLifeTime);
}

void CustomBulletScript::onUpdate() {
  sp::Transform* t = target.get();
  if (!t) return;
  sp::Vec3 goal = t->position();
  sp::Vec3 to = goal - transform().position();
  if (sp::math::length(to) > 1e-5f) transform().setRotation(sp::math::lookRotation(to));
  transform().setPosition(
      sp::math::moveTowards(transform().position(), goal, speed * engine().time().deltaTime()));
  if (sp::math::distance(transform().position(), goal) < kArrivalDistance)
    engine().destroy(object());
}
