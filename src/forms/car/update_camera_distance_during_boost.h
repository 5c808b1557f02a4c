#pragma once
// Pulls the car camera back to `maxOffset` while the player's car boosts hard (input above 2)
// and lets it return to its own distance otherwise; under nitro the view also widens by
// `nitroFovGain` degrees, eased in and out, so the speed shows.
#include "platform/core/engine.h"

namespace sp {
class Camera;
class CarCamera;
class CarController;
}  // namespace sp

class UpdateCameraDistanceDuringBoost : public sp::Component {
  SP_COMPONENT(UpdateCameraDistanceDuringBoost)
 public:
  float maxOffset = 6.5f;
  float lerpSpeed = 10.f;
  float nitroFovGain = 12.f;
  float fovEase = 4.f;
  float defaultDistance() const { return defaultDistance_; }
  float defaultFieldOfView() const { return defaultFov_; }

  void onStart() override;
  void onUpdate() override;

 private:
  sp::Ref<sp::CarCamera> m_CarCamera_{"m_CarCamera"};
  sp::Ref<sp::CarController> carController_{"carController"};
  sp::Ref<sp::Camera> camera_{"camera"};
  float defaultDistance_ = 0.f;
  float defaultFov_ = 60.f;
};
