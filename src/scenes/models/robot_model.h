#pragma once
// The player's robot of a catalog robot index: feet at the origin, about 2.1 units tall, in
// that robot's armour colours. Arms and legs hang from shoulder and hip pivots that swing with
// the animator's "Speed" (an animator on `parent` with the character's parameters is added
// when none is there).
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace scenes {

struct RobotModel {
  sp::SceneObject* root = nullptr;  // "RobotBody", under `parent`
  sp::Transform* head = nullptr;
  sp::Transform* torso = nullptr;
  sp::Transform* leftArm = nullptr;  // shoulder pivots
  sp::Transform* rightArm = nullptr;
  sp::Transform* leftLeg = nullptr;  // hip pivots
  sp::Transform* rightLeg = nullptr;
  sp::Transform* leftHand = nullptr;  // fists: melee hit boxes and held weapons go here
  sp::Transform* rightHand = nullptr;
  sp::Transform* leftFoot = nullptr;
  sp::Transform* rightFoot = nullptr;
  sp::Animator* animator = nullptr;
};

// The controller the robot's animator plays: the character's parameters ("Speed", "Grounded",
// "Sprint", and the "Jump", "Land", "Melee", "Hit", "PowerUp" triggers), a looping
// "Locomotion" state and a short "Melee" swing.
sp::AnimatorControllerPtr robotAnimatorController();

RobotModel buildRobotModel(sp::SceneObject& parent, int robotIndex);

}  // namespace scenes
