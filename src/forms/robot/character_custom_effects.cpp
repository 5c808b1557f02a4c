#include "forms/robot/character_custom_effects.h"

#include <charconv>
#include <string>

#include "career/game_state_controller.h"
#include "career/global_game_manager.h"
#include "combat/game_settings.h"
#include "forms/player_manager.h"
#include "platform/ui/image.h"

namespace {

// Entry k of a variant array; an array too short is logged and leaves `out` as it was.
template <class T>
void takeVariant(const CharacterCustomEffects& c, const char* field, const std::vector<T>& list,
                 int k, T& out) {
  if (k < static_cast<int>(list.size())) {
    out = list[k];
    return;
  }
  sp::log::warn(c.toString(), ": ", field, " has no entry ", k, " (", list.size(), " entries)");
}

}  // namespace

int CharacterCustomEffects::robotIndex() const {
  PlayerManager* pm = PlayerManager::instance();
  if (pm && pm->gameSettings && pm->gameSettings->enableTesting) return pm->robotTestIndex;
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root || !root->gameStateController) return 0;
  std::string key;
  try {
    key = root->gameStateController->getEquippedRobotKey(true);
  } catch (const std::exception& e) {
    sp::log::warn(toString(), ": no equipped robot (", e.what(), "); variant of robot 0");
    return 0;
  }
  int index = 0;
  auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), index);
  if (err != std::errc() || end != key.data() + key.size()) {
    sp::log::warn(toString(), ": equipped robot key \"", key, "\" is not a number; read as 0");
    return 0;
  }
  return index;
}

void CharacterCustomEffects::onStart() {
  hasWeapon = false;
  showOnlyIcon(0);
  variant_ = robotIndex() < 0 ? 0 : 1;
  takeVariant(*this, "customInventary", customInventary, variant_, custInv_);
  takeVariant(*this, "equippoints", equippoints, variant_, equipPoint);
  takeVariant(*this, "leftArms", leftArms, variant_, leftArm);
  takeVariant(*this, "rightArms", rightArms, variant_, rightArm);
  takeVariant(*this, "leftLegs", leftLegs, variant_, leftLeg);
  takeVariant(*this, "rightLegs", rightLegs, variant_, rightLeg);
  if (variant_ < static_cast<int>(cameraList.size())) {
    if (camerA) camerA->setStateList(cameraList[variant_]);
  } else if (!cameraList.empty()) {
    sp::log::warn(toString(), ": cameraList has no entry ", variant_);
  }
}

void CharacterCustomEffects::onEnabled() {
  if (sp::SceneObject* b = touchButton.get()) b->setActive(false);
}

void CharacterCustomEffects::onUpdate() {
  if (sp::SceneObject* s = sprintParticle.get(); s && s->activeSelf() != isSprinting_)
    s->setActive(isSprinting_);
}

void CharacterCustomEffects::showOnlyIcon(int index) {
  for (int i = 0; i < static_cast<int>(selector.size()); ++i)
    if (sp::Image* icon = selector[i].get()) icon->object().setActive(i == index);
}

void CharacterCustomEffects::spawnAt(const sp::TemplateRef& t, const sp::Vec3& p) {
  if (t) engine().instantiate(t, p, sp::math::identity());
}

void CharacterCustomEffects::spawnUnder(const sp::TemplateRef& t, sp::Transform* parent) {
  if (!t || !parent) return;
  // At the limb, as its child; the template's own build may offset it.
  engine().instantiate(t, parent->position(), parent->rotation(), &parent->object());
}

void CharacterCustomEffects::runParticleAnimation(ParticleAnimationType typeOfAnim, float) {
  if (typeOfAnim != ParticleAnimationType::allMelee) return;
  spawnUnder(leftArmParticle, leftArm.get());
  spawnUnder(rightArmParticle, rightArm.get());
  spawnUnder(leftLegParticle, leftLeg.get());
  spawnUnder(rightLegParticle, rightLeg.get());
}

void CharacterCustomEffects::runParticleAnimationAtPositionWithBool(
    ParticleAnimationType typeOfAnim, const sp::Vec3& p, bool isOn) {
  if (typeOfAnim == ParticleAnimationType::airborne) {
    isGrounded_ = isOn;
  } else if (typeOfAnim == ParticleAnimationType::sprint) {
    if (sp::SceneObject* s = sprintParticle.get()) s->transform().setPosition(p);
    isSprinting_ = isOn;
  }
}

void CharacterCustomEffects::runParticleAnimationAtPosition(ParticleAnimationType typeOfAnim,
                                                            const sp::Vec3& p, float) {
  switch (typeOfAnim) {
    case ParticleAnimationType::powerup:
      spawnAt(powerupParticle, p);
      break;
    case ParticleAnimationType::jumpLand:
      spawnAt(jumpLandParticle, p);
      break;
    case ParticleAnimationType::jumpInitiate:
      spawnAt(jumpInitiateParticle, p);
      break;
    default:
      break;
  }
}

void CharacterCustomEffects::equipWeapon(int index) {
  itemMng->equipItem(index, 0, index, true, true);
  isEquip_ = true;
}

void CharacterCustomEffects::InitWeapon(int weapon) {
  if (weapon != custInv_.currentWeapon) UnEquipWeapon();
  if (weapon < 0 || weapon >= static_cast<int>(custInv_.weapons.size())) return;
  custInv_.currentWeapon = weapon;
  hasWeapon = true;
  showOnlyIcon(weapon);
  sp::SceneObject& w = *custInv_.weapons[weapon];
  w.setActive(true);
  w.setParent(&equipPoint->object(), false);
  w.transform().setLocalPosition(sp::Vec3(0.f));
  w.transform().setLocalRotation(sp::math::identity());
}

void CharacterCustomEffects::UnEquipWeapon() {
  sp::Transform* arm = rightArm.get();
  if (!arm) return;
  sp::ShooterWeapon* held = sp::ShooterWeapon::findUnder(*arm);
  if (!held) return;
  showOnlyIcon(0);
  hasWeapon = false;
  held->object().setParent(nullptr);
  held->object().setActive(false);
}

void CharacterCustomEffects::ResetWeaponIcon() {
  showOnlyIcon(0);
}

void SetParentFootPoints::onStart() {
  if (auto* steps = object().getComponentInParent<sp::FootSteps>())
    steps->setTriggers(leftTrigger.get(), rightTrigger.get());
}
