#include "forms/robot/robot_throw.h"

#include "combat/weapons/custom_weapon_controller.h"

void DisableRobotMovementDuringFireballThrow::onEnabled() {
  CustomWeaponController::ShootingFireballEvent().add(
      this, &DisableRobotMovementDuringFireballThrow::OnFireballShooting);
}

void DisableRobotMovementDuringFireballThrow::onDisabled() {
  CustomWeaponController::ShootingFireballEvent().remove(
      this, &DisableRobotMovementDuringFireballThrow::OnFireballShooting);
  if (sp::SceneObject* o = overlayImage.get()) o->setActive(false);
  if (sp::ThirdPersonCharacter* c = m_RobotInput.get()) c->lockMovement(false);
}

void DisableRobotMovementDuringFireballThrow::OnFireballShooting(bool disable) {
  if (disable)
    eventDuringFireballShooting.invoke();
  else
    eventAfterFireabllShooting.invoke();
  if (sp::SceneObject* o = overlayImage.get()) o->setActive(disable);
  if (sp::ThirdPersonCharacter* c = m_RobotInput.get()) c->lockMovement(disable);
}

namespace {
void equip(sp::SceneObject* weapon, sp::Transform* point) {
  if (!weapon || !point) return;
  weapon->transform().setParent(point, false);
  weapon->transform().setLocalPosition(sp::Vec3(0.f));
  weapon->transform().setLocalRotation(sp::math::identity());
}
}  // namespace

void PlayerWeaponEquipPoints::onStart() {
  auto* weapons = object().getComponentInParent<CustomWeaponController>(true);
  if (!weapons) {
    sp::log::warn(toString(), ": no weapon controller above; nothing to equip");
    return;
  }
  // A missing barrel is skipped.
  auto launcherObject = [](const sp::Ref<sp::WeaponLauncher>& l) -> sp::SceneObject* {
    return l ? &l->object() : nullptr;
  };
  if (weapons->bullets.size() > 0) leftShoulderWeapon = launcherObject(weapons->bullets[0]);
  if (weapons->bullets.size() > 1) rightShoulderWeapon = launcherObject(weapons->bullets[1]);
  launcherWeapon = launcherObject(weapons->fireball);
  equip(leftShoulderWeapon.get(), leftShoulderEquipPoint.get());
  equip(rightShoulderWeapon.get(), rightShoulderEquipPoint.get());
  equip(launcherWeapon.get(), launcherEquipPoint.get());
}
