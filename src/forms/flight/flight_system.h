#pragma once
// The flight model of the flying vehicle: stick input ("PlaneHorizontal", "PlaneVertical")
// becomes pitch, roll and yaw rates applied to a target orientation, which the body turns
// toward while it is driven along its nose at the current speed. Also opens and closes the
// wings ("OpenWings", "CloseWings" on the wings' animator).
#include "platform/core/engine.h"

namespace sp {
class Rigidbody;
}

class FlightSystem : public sp::Component {
  SP_COMPONENT(FlightSystem)
 public:
  sp::Ref<sp::SceneObject> wings{"wings"};
  float Speed = 50.f;
  float SpeedMax = 60.f;
  float RotationSpeed = 50.f;
  float SpeedPitch = 2.f;
  float SpeedRoll = 3.f;
  float SpeedYaw = 1.f;
  float DampingTarget = 10.f;
  bool AutoPilot = false;
  float MoveSpeed = 10.f;
  float settingSpeed = 0.f;
  bool SimpleControl = false;
  bool FollowTarget = false;
  sp::Vec3 PositionTarget{0.f};
  sp::Vec3 positionTarget{0.f};
  sp::Quat mainRot{1.f, 0.f, 0.f, 0.f};
  // Degrees per physics step.
  float roll = 0.f;
  float pitch = 0.f;
  float yaw = 0.f;
  sp::Vec2 LimitAxisControl{2.f, 1.f};
  bool FixedX = false;
  bool FixedY = false;
  bool FixedZ = false;
  float Mess = 30.f;
  bool DirectVelocity = true;
  float DampingVelocity = 5.f;
  sp::Vec2 axis{0.f};

  void OpenWings(bool open);
  sp::Routine OpenWingsRoutine(bool open);
  void SpeedUp(float delta);
  void SpeedUp();
  void AxisControl(float x, float y);
  void TurnControl(float turn);

  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  sp::Rigidbody* body() const;
};
