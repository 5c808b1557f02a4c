#pragma once
// Drives an object round a closed loop of way points, setting its placement directly.
#include <vector>

#include "platform/core/engine.h"

class SimpleWayPointMovement : public sp::Component {
  SP_COMPONENT(SimpleWayPointMovement)
 public:
  float speed = 5.f;
  float rotateSpeed = 20.f;
  std::vector<sp::Ref<sp::Transform>> tyres;
  std::vector<sp::Ref<sp::Transform>> carWayPoints;
  int currentWayPoint = 0;
  sp::Ref<sp::Transform> startPosition{"startPosition"};

  static constexpr float kSwitchDistance = 2.f;
  static constexpr float kTyreDegreesPerSecond = 150.f;

  void onEnabled() override;
  void onPhysicsStep() override;
  void RotateTyres();

 private:
  sp::Quat rot{1.f, 0.f, 0.f, 0.f};
};
