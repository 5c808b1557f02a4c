#pragma once
// Small scenes for the weapon tests: flat ground and armed forms built from the real launcher,
// character and animation parts.
#include "combat/weapons/custom_weapon_controller.h"
#include "ground_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace sptest {

inline sp::SceneObject& addFlatGround(sp::Scene& s, float size = 200.f) {
  return addGround(s, size);
}

// A launcher child firing a plain bullet template.
inline sp::WeaponLauncher& addBarrel(sp::SceneObject& parent, std::string name,
                                     sp::TemplateRef shot, float reload = 0.1f) {
  sp::SceneObject& o = parent.createChild(std::move(name));
  auto& l = o.addComponent<sp::WeaponLauncher>();
  l.Missile = std::move(shot);
  l.reloadTime = reload;
  return l;
}

// The robot's controller: moving, a throw that shoots at 0.4 s and ends at 0.95 s, a hit
// reaction and a jump that can cut it short.
inline sp::AnimatorControllerPtr robotController() {
  auto c = std::make_shared<sp::AnimatorController>();
  c->addParameter("Hit", sp::AnimatorParameterType::Trigger);
  c->addParameter("Jump", sp::AnimatorParameterType::Trigger);
  c->addState("Move", sp::AnimationClip{"Move", 1.f, true, {}});
  c->addState(CustomWeaponController::kThrowState,
              sp::AnimationClip{"Throw",
                                1.f,
                                false,
                                {sp::AnimationEvent::call(0.4f, "ShootDuringAnimation"),
                                 sp::AnimationEvent::call(0.95f, "DisableFireBallShooting")}});
  c->addState("HitReaction", sp::AnimationClip{"HitReaction", 0.5f, false, {}});
  c->addState("Jump", sp::AnimationClip{"Jump", 0.5f, false, {}});
  c->addTransitionAtEnd(CustomWeaponController::kThrowState, "Move");
  c->addTransitionAtEnd("HitReaction", "Move");
  c->addTransitionAtEnd("Jump", "Move");
  sp::AnimatorTransition hit;
  hit.to = "HitReaction";
  hit.conditions = {sp::AnimatorCondition::isTrue("Hit")};
  c->anyStateTransitions.push_back(hit);
  sp::AnimatorTransition jump;
  jump.to = "Jump";
  jump.conditions = {sp::AnimatorCondition::isTrue("Jump")};
  c->anyStateTransitions.push_back(jump);
  c->defaultState = "Move";
  return c;
}

}  // namespace sptest
