#pragma once
// The robot's effects (melee trails on the limbs, jump, landing and power-up bursts, the sprint
// effect) and its hand weapons (equip through the item manager, show one weapon in the hand
// and its icon). Which limbs, hand and camera states it uses depends on the robot's variant.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/character.h"

namespace sp {
class Image;
struct Sprite;
}  // namespace sp

enum class ParticleAnimationType : int {
  leftArm = 0,
  rightArm = 1,
  leftLeg = 2,
  rightLeg = 3,
  jumpInitiate = 4,
  jumpLand = 5,
  allMelee = 6,
  sprint = 7,
  powerup = 8,
  airborne = 9,
};

struct CustomInventary {
  std::vector<sp::Ref<sp::SceneObject>> weapons;
  int currentWeapon = 0;
};

class CharacterCustomEffects : public sp::Component {
  SP_COMPONENT(CharacterCustomEffects)
 public:
  sp::TemplateRef leftArmParticle, rightArmParticle, leftLegParticle, rightLegParticle;
  sp::TemplateRef powerupParticle, jumpInitiateParticle, jumpLandParticle;
  sp::Ref<sp::SceneObject> notGroundedParticles{"notGroundedParticles"};  // not used
  sp::Ref<sp::SceneObject> sprintParticle{"sprintParticle"};
  std::vector<sp::Ref<sp::SceneObject>> sprintParticles;  // not used
  std::vector<sp::Ref<sp::SceneObject>> listItems;        // not used
  sp::Ref<sp::CharacterItemManager> itemMng{"itemMng"};
  sp::Ref<sp::Transform> leftArm{"leftArm"}, rightArm{"rightArm"}, leftLeg{"leftLeg"},
      rightLeg{"rightLeg"};
  std::vector<sp::Ref<sp::Transform>> leftArms, rightArms, leftLegs, rightLegs;
  sp::Ref<sp::Transform> equipPoint{"equipPoint"};
  std::vector<sp::Ref<sp::Transform>> equippoints;
  bool hasWeapon = false;
  std::vector<sp::Ref<sp::Image>> selector;
  std::vector<std::shared_ptr<const sp::Sprite>> weaponS;  // not used
  sp::Ref<sp::SceneObject> touchButton{"touchButton"};
  ParticleAnimationType animType = ParticleAnimationType::leftArm;  // not used
  sp::Ref<sp::ThirdPersonCamera> camerA{"camerA"};
  std::vector<std::vector<sp::CameraState>> cameraList;
  // One per robot variant.
  std::vector<CustomInventary> customInventary;

  const CustomInventary& custInv() const { return custInv_; }
  CustomInventary& custInv() { return custInv_; }
  int variant() const { return variant_; }
  bool isSprinting() const { return isSprinting_; }
  bool isGrounded() const { return isGrounded_; }
  bool isEquip() const { return isEquip_; }

  void runParticleAnimation(ParticleAnimationType typeOfAnim, float time);
  void runParticleAnimationAtPositionWithBool(ParticleAnimationType typeOfAnim,
                                              const sp::Vec3& animPosition, bool isOn);
  void runParticleAnimationAtPosition(ParticleAnimationType typeOfAnim,
                                      const sp::Vec3& animPosition, float time);
  void equipWeapon(int index);
  void InitWeapon(int weapon);
  void UnEquipWeapon();
  void ResetWeaponIcon();

  // The robot index the variant is chosen by: the test index in testing, else the equipped
  // robot key's number (a key that does not parse reads as 0).
  int robotIndex() const;

  void onStart() override;
  void onEnabled() override;
  void onUpdate() override;

 private:
  void showOnlyIcon(int index);
  void spawnAt(const sp::TemplateRef& t, const sp::Vec3& p);
  void spawnUnder(const sp::TemplateRef& t, sp::Transform* parent);
  CustomInventary custInv_;
  int variant_ = 1;
  bool isSprinting_ = false;
  bool isGrounded_ = true;
  bool isEquip_ = false;
};

// Hands the robot's left and right foot triggers to the foot-step component above them.
class SetParentFootPoints : public sp::Component {
  SP_COMPONENT(SetParentFootPoints)
 public:
  sp::Ref<sp::FootStepTrigger> leftTrigger{"leftTrigger"};
  sp::Ref<sp::FootStepTrigger> rightTrigger{"rightTrigger"};
  void onStart() override;
};
