#pragma once
// Robot-side parts of the throw: the input lock with its overlay, and the weapons' equip points.
#include "platform/core/engine.h"
#include "platform/packages/character.h"

class DisableRobotMovementDuringFireballThrow : public sp::Component {
  SP_COMPONENT(DisableRobotMovementDuringFireballThrow)
 public:
  sp::Ref<sp::ThirdPersonCharacter> m_RobotInput{"m_RobotInput"};
  sp::Ref<sp::SceneObject> overlayImage{"overlayImage"};
  sp::ActionList<> eventDuringFireballShooting;
  sp::ActionList<> eventAfterFireabllShooting;

  void onEnabled() override;
  // Switched off mid-throw, it lets go of the input and the overlay.
  void onDisabled() override;
  void OnFireballShooting(bool disable);
};

class PlayerWeaponEquipPoints : public sp::Component {
  SP_COMPONENT(PlayerWeaponEquipPoints)
 public:
  sp::Ref<sp::Transform> leftShoulderEquipPoint{"leftShoulderEquipPoint"};
  sp::Ref<sp::Transform> rightShoulderEquipPoint{"rightShoulderEquipPoint"};
  sp::Ref<sp::Transform> launcherEquipPoint{"launcherEquipPoint"};
  sp::Ref<sp::SceneObject> leftShoulderWeapon{"leftShoulderWeapon"};
  sp::Ref<sp::SceneObject> rightShoulderWeapon{"rightShoulderWeapon"};
  sp::Ref<sp::SceneObject> launcherWeapon{"launcherWeapon"};

  void onStart() override;
};
