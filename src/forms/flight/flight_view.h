#pragma once
// The flying vehicle's chase camera: looks ahead of its target and trails behind and above
// it, catching up faster the farther it lags. Keeps a list of cameras to switch between and a
// health image filled from the target's PlayerHealthBike.
#include <vector>

#include "platform/core/engine.h"

namespace sp {
class Image;
}

class FlightView : public sp::Component {
  SP_COMPONENT(FlightView)
 public:
  sp::Ref<sp::SceneObject> Target{"Target"};
  std::vector<sp::Ref<sp::SceneObject>> Cameras;
  float FollowSpeedMult = 0.5f;
  float TurnSpeedMult = 5.f;
  int indexCamera = 0;
  sp::Vec3 Offset{10.f, 0.5f, 10.f};
  sp::Ref<sp::Image> health{"health"};
  sp::Vec3 positionTargetUp{0.f};

  void SwitchCameras();
  void AddCamera(sp::SceneObject& cam);

  void onCreate() override;
  void onUpdate() override;
  void onPhysicsStep() override;
};
