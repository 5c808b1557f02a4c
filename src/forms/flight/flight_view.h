#pragma once
// The flying vehicle's chase camera: looks ahead of its target and trails behind and above
// it, catching up faster the farther it lags. Keeps a list of cameras to switch between and a
// health image filled from the target's PlayerHealthBike.
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/camera_clearance.h"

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
  // The camera's pitch stays within these (degrees up, down): the horizon stays inside a
  // 60-degree view, below the title bar.
  static constexpr float kMaxPitchUp = 15.f;
  static constexpr float kMaxPitchDown = 22.f;
  // A vehicle diving away below is kept within this of the view's centre, as far as the
  // pitch allows.
  static constexpr float kVehicleFromCentre = 20.f;
  // What stands between the camera and the vehicle fades (the owner names the layers).
  sp::OccluderFade fade;

  void SwitchCameras();
  void AddCamera(sp::SceneObject& cam);

  void onCreate() override;
  void onUpdate() override;
  void onPhysicsStep() override;
  void onDisabled() override;

 private:
  sp::Vec3 heading_{0.f, 0.f, 1.f};
};
