#pragma once
// The flying vehicle of a car index: the police car's shell on two jet pods, a tail fin and a
// pair of wings that fold up against the body. The wings object has its own animator with
// "Closed" (default), "OpenWings" (ends by sending "DisableAnimator" to the wings object) and
// "CloseWings". Origin at the hull's middle.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "scenes/models/police_car_model.h"

namespace scenes {

struct FlyingVehicleModel {
  PoliceCarModel shell;
  sp::SceneObject* wings = nullptr;  // "Wings", with the animator
  sp::Animator* wingAnimator = nullptr;
  std::vector<sp::SceneObject*> jetFlames;  // small blue flames behind the pods
  std::vector<sp::SceneObject*> nosFlames;  // long orange flames (boost)
};

inline constexpr float kWingClip = 0.6f;

sp::AnimatorControllerPtr wingAnimatorController();

FlyingVehicleModel buildFlyingVehicleModel(sp::SceneObject& parent, int carIndex);

}  // namespace scenes
