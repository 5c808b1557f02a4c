#pragma once
// Leans the car's body model into a turn: up to `maxYRotation` degrees about the model's
// local (5, 1, 5) axis with the car's steering input, from the pose the model had at start.
#include "platform/core/engine.h"

namespace sp {
class CarController;
}

class CustomCarController : public sp::Component {
  SP_COMPONENT(CustomCarController)
 public:
  float maxYRotation = 5.f;
  float rotationSpeed = 5.f;  // not used

  void onStart() override;
  void onUpdate() override;

 private:
  sp::Ref<sp::CarController> carController_{"carController"};
  sp::Quat rest_{1.f, 0.f, 0.f, 0.f};
};
