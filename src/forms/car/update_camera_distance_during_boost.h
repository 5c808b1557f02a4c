#pragma once
// Pulls the car camera back to `maxOffset` while the player's car boosts hard (input above 2)
// and lets it return to its own distance otherwise.
#include "platform/core/engine.h"

namespace sp {
class CarCamera;
class CarController;
}  // namespace sp

class UpdateCameraDistanceDuringBoost : public sp::Component {
  SP_COMPONENT(UpdateCameraDistanceDuringBoost)
 public:
  float maxOffset = 6.5f;
  float lerpSpeed = 10.f;
  float defaultDistance() const { return defaultDistance_; }

  void onStart() override;
  void onUpdate() override;

 private:
  sp::Ref<sp::CarCamera> m_CarCamera_{"m_CarCamera"};
  sp::Ref<sp::CarController> carController_{"carController"};
  float defaultDistance_ = 0.f;
};
