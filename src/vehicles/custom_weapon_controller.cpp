#include "vehicles/custom_weapon_controller.h"

void CustomWeaponController::ThrowFireball() {
  sp::log::debug("CustomWeaponController: fireball from " + object().name());
}

void CustomWeaponController::UpgradeMiniGun(bool upgrade) {
  miniGunUpgraded = upgrade;
}
