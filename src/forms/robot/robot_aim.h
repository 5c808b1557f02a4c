#pragma once
// Robot-side helpers of the weapons: turning to the camera's heading, and no shooting buttons
// while the robot is in the air.
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/character.h"
#include "platform/ui/image.h"

class RotateRobotTowardsAimPoint : public sp::Component {
  SP_COMPONENT(RotateRobotTowardsAimPoint)
 public:
  sp::Ref<sp::Transform> robotCamera{"robotCamera"};
  sp::Ref<sp::Transform> robotTransform{"robotTransform"};
  float RotationSpeed = 10.f;  // not used
  float rotationTime = 1.f;    // not used

  // The robot takes the camera's heading and keeps its own pitch and roll.
  void RotateTowardsAimPoint();
};

class DisableShootingButtonsDuringJump : public sp::Component {
  SP_COMPONENT(DisableShootingButtonsDuringJump)
 public:
  sp::Ref<sp::ThirdPersonCharacter> character{"character"};
  std::vector<sp::Ref<sp::Image>> shootingButtons;

  void onUpdate() override;
};
