#include "combat/weapons/muzzle_flash.h"

void MuzzleFlash::fire() {
  sp::SceneObject* f = flash.get();
  if (!f) return;
  ++flashes_;
  left_ = seconds;
  // Not the game's random source: a flash must not change what a seed plays.
  f->transform().setLocalEulerAngles(sp::Vec3(0.f, 0.f, static_cast<float>((flashes_ * 47) % 90)));
  f->setActive(true);
}

void MuzzleFlash::onUpdate() {
  if (left_ <= 0.f) return;
  left_ -= engine().time().deltaTime();
  if (left_ <= 0.f)
    if (sp::SceneObject* f = flash.get()) f->setActive(false);
}
