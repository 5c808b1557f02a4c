#pragma once
// A form's weapons: the held guns, the launcher's fireball and the robot's minigun upgrade.
#include "platform/core/engine.h"

class CustomWeaponController : public sp::Component {
  SP_COMPONENT(CustomWeaponController)
 public:
  bool launchBullets = false;
  bool miniGunUpgraded = false;
  sp::Ref<sp::SceneObject> fireball{"fireball"};

  void ThrowFireball();
  void UpgradeMiniGun(bool upgrade);
};
