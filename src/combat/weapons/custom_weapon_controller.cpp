#include "combat/weapons/custom_weapon_controller.h"

#include "audio/sound_manager.h"
#include "combat/object_container.h"
#include "combat/weapons/muzzle_flash.h"
#include "foundation/level_link.h"
#include "foundation/message_names.h"

namespace {
struct WeaponGlobals {
  sp::Event<bool> shootingFireball;
};
sp::PerEngine<WeaponGlobals> gWeapons;
}  // namespace

sp::Event<bool>& CustomWeaponController::ShootingFireballEvent() {
  return gWeapons->shootingFireball;
}

CustomWeaponController::CustomWeaponController() {
  // The robot's throw clip calls these by name on the animator's object.
  onMessage(msg::ShootDuringAnimation, &CustomWeaponController::ShootDuringAnimation);
  onMessage(msg::DisableFireBallShooting, &CustomWeaponController::DisableFireBallShooting);
}

void CustomWeaponController::onEnabled() {
  levelLink().gameOver.add(this, &CustomWeaponController::GameOver);
}

void CustomWeaponController::onDisabled() {
  levelLink().gameOver.remove(this, &CustomWeaponController::GameOver);
  endInterruptedThrow();
}

void CustomWeaponController::onStart() {
  m_Animator = object().getComponent<sp::Animator>();
  if (sp::WeaponLauncher* f = fireball.get()) f->ShowCrosshair = true;
}

void CustomWeaponController::onUpdate() {
  if (throwingFireBalls && !isCarWeapon) {
    sp::Animator* a = m_Animator.get();
    bool inState = a && a->currentState().isName(kThrowState);
    if (inState)
      sawThrowState_ = true;
    else if (sawThrowState_)
      endInterruptedThrow();
  }
  if (gameOver || !launchBullets) return;
  bool fired = false;
  for (auto& b : bullets) {
    if (sp::WeaponLauncher* l = b.get()) {
      if (l->Shoot()) {
        fired = true;
        if (auto* f = l->object().getComponent<MuzzleFlash>()) f->fire();
      }
      ++barrelShots_;
    }
  }
  if (fired)
    if (auto* s = SoundManager::Instance()) s->PlayPlayerGun();
}

void CustomWeaponController::launchFireball() {
  sp::WeaponLauncher* f = fireball.get();
  if (!f || !f->Shoot()) return;
  if (auto* s = SoundManager::Instance()) s->PlayFireballLaunch();
  if (auto* m = f->object().getComponent<MuzzleFlash>()) m->fire();
}

void CustomWeaponController::UpgradeMiniGun(bool upgrade) {
  LevelPort* level = ::level();
  if (!level) {
    sp::log::warn(toString(), ": no level manager; the minigun keeps its rounds");
    return;
  }
  const ObjectContainer& c = level->sharedTemplates();
  sp::TemplateRef t = upgrade ? c.playerMinigunMissileUpgraded : c.playerMinigunMissileDefault;
  upgraded_ = upgrade;
  for (auto& b : bullets)
    if (sp::WeaponLauncher* l = b.get()) l->Missile = t;
}

void CustomWeaponController::ThrowFireball() {
  ShootingFireballEvent().raise(true);
  throwingFireBalls = true;
  ++throws_;
  startRoutine(throwRoutine());
}

sp::Routine CustomWeaponController::throwRoutine() {
  if (!isCarWeapon) {
    sawThrowState_ = false;
    sp::Animator* a = m_Animator.get();
    if (!a || !a->play(kThrowState)) {
      sp::log::warn(toString(), ": no \"", kThrowState, "\" state to play; the throw ends at once");
      DisableFireBallShooting();
    }
    co_return;
  }
  co_await sp::wait(kVehicleThrowDelay);
  launchFireball();
  ShootingFireballEvent().raise(false);
}

void CustomWeaponController::ShootDuringAnimation() {
  launchFireball();
  ShootingFireballEvent().raise(true);
}

void CustomWeaponController::DisableFireBallShooting() {
  throwingFireBalls = false;
  sawThrowState_ = false;
  ShootingFireballEvent().raise(false);
}

void CustomWeaponController::endInterruptedThrow() {
  if (throwingFireBalls && !isCarWeapon) DisableFireBallShooting();
}
