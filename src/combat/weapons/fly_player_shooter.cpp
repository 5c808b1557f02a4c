#include "combat/weapons/fly_player_shooter.h"

#include "platform/packages/launcher.h"

void FlyPlayerShooter::onStart() {
  weapon_ = getComponent<sp::MultiWeaponLauncher>();
}

void FlyPlayerShooter::StartShooting(int weaponIndex) {
  shooting_ = true;
  index_ = weaponIndex;
}

void FlyPlayerShooter::StopShooting() {
  shooting_ = false;
}

void FlyPlayerShooter::onUpdate() {
  if (shooting_) weapon_->launchWeapon(index_);
}
