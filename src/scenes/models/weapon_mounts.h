#pragma once
// The player's weapons as scene content: the projectile templates (minigun rounds, the heavy
// fireball, the enemies' homing shell) and the weapon controllers of the car, the robot and the
// flying vehicle, with their barrels and looks.
#include "platform/core/engine.h"
#include "scenes/models/robot_model.h"

class CustomWeaponController;

namespace scenes::models {

// A gun that swivels toward the nearest enemy in a cone ahead of its vehicle (the flying
// vehicle's guns: dragons circle above and about), else points straight ahead.
class GunSwivel : public sp::Component {
  SP_COMPONENT(GunSwivel)
 public:
  float coneDegrees = 60.f;
  float range = 90.f;
  float turnSpeed = 240.f;   // degrees per second
  float roundSpeed = 160.f;  // to lead a moving target
  const sp::Transform* aimedAt() const { return target_.get(); }
  void onUpdate() override;

 private:
  sp::Ref<sp::Transform> target_;
  sp::Vec3 lastSeen_{0.f};
  double nextLook_ = 0.0;
};

struct CombatTemplates {
  sp::TemplateRef minigunDefault;   // 10 per hit (data/forms.json)
  sp::TemplateRef minigunUpgraded;  // 25 per hit (data/forms.json)
  sp::TemplateRef fireball;         // the heavy projectile, 40 to an enemy that can be cut apart
  sp::TemplateRef enemyShell;       // the soldiers' homing shot
  sp::TemplateRef mechShell;        // a mech's cannon shell (flies straight, hurts the player)
};

const CombatTemplates& combatTemplates();

// Two barrels at the front of the car and the launcher on the roof, inactive until a weapon
// pickup unlocks it.
CustomWeaponController& addCarWeapons(sp::SceneObject& car, const CombatTemplates& t);
// Shoulder guns (left, right) and the thrown fireball, with three named equip points: the
// guns sit on the shoulders, the fireball in the right fist. The controller goes on the object
// with the robot's animator (the throw clip calls it there).
CustomWeaponController& addRobotWeapons(sp::SceneObject& robot, const RobotModel& model,
                                        const CombatTemplates& t);
// Guns under each wing root and the launcher under the nose.
CustomWeaponController& addFlyingWeapons(sp::SceneObject& jet, const CombatTemplates& t);

// The robot's throw: the "ThrowFireball" state (the release at 0.4 s, the end at 0.85 s) and
// short hit-reaction and jump states entered from every other state, added once.
void addThrowStates(sp::AnimatorController& controller);

}  // namespace scenes::models
