#include "forms/robot/robot_aim.h"

void RotateRobotTowardsAimPoint::RotateTowardsAimPoint() {
  sp::Transform& robot = *robotTransform;
  sp::Vec3 e = robot.eulerAngles();
  e.y = robotCamera->eulerAngles().y;
  robot.setEulerAngles(e);
}

void DisableShootingButtonsDuringJump::onUpdate() {
  sp::ThirdPersonCharacter* c = character.get();
  if (!c) return;
  bool grounded = c->isGrounded();
  for (auto& b : shootingButtons)
    if (sp::Image* img = b.get()) img->raycastTarget = grounded;
}
