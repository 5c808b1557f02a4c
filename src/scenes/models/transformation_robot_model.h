#pragma once
// The transformation robot: the car's panels, wheels and lamps that rearrange themselves into
// the robot while its animator plays "CarToRobot" (and back during "RobotToCar"). Origin on the
// ground under the car's middle, which is also where the robot's feet end up.
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace scenes {

namespace models {
class TransformationPose;
}

struct TransformationRobotModel {
  sp::Animator* animator = nullptr;  // on `parent`
  models::TransformationPose* pose = nullptr;
};

// Clip lengths: each arrangement completes a little before the level's waits end.
inline constexpr float kCarToRobotClip = 3.f;
inline constexpr float kRobotToCarClip = 4.9f;

// "Idle" (default), "CarToRobot" and "RobotToCar".
sp::AnimatorControllerPtr transformationAnimatorController();

TransformationRobotModel buildTransformationRobotModel(sp::SceneObject& parent, int carIndex,
                                                       int robotIndex);

}  // namespace scenes
