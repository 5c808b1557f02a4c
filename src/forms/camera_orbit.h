#pragma once
// An orbit camera round the point its target stood on at start: the second mouse button
// drags the angles, the wheel the distance.
#include "platform/core/engine.h"

class CameraOrbit : public sp::Component {
  SP_COMPONENT(CameraOrbit)
 public:
  sp::Ref<sp::Transform> target{"target"};
  float distance = 2.f;
  float xSpeed = 5.f;
  float ySpeed = 5.f;
  float yMinLimit = -90.f;
  float yMaxLimit = 90.f;
  float distanceMin = 2.f;
  float distanceMax = 10.f;

  float rotationXAxis() const { return rotationXAxis_; }
  float rotationYAxis() const { return rotationYAxis_; }
  static float ClampAngle(float angle, float min, float max);

  void onStart() override;
  void onPostUpdate() override;

 private:
  sp::Vec3 fixedPosition_{0.f};
  float rotationYAxis_ = 0.f;
  float rotationXAxis_ = 0.f;
};
