#pragma once
// The forms with control sets of their own (the flying vehicle and the bike), the three groups
// of on-screen controls, and the hand-over of health and cameras between forms.
#include <vector>

#include "platform/core/engine.h"

namespace sp {
class BikeCamera;
class Minimap;
}  // namespace sp
class FlightView;

class PlayerStateManager : public sp::Component {
  SP_COMPONENT(PlayerStateManager)
 public:
  // The stored instance, or the one found in the scene.
  static PlayerStateManager* Instance();
  static int& Selected_Bike_Index();

  std::vector<sp::Ref<sp::SceneObject>> robotControlData;
  std::vector<sp::Ref<sp::SceneObject>> flyControlData;
  std::vector<sp::Ref<sp::SceneObject>> bikeData;
  std::vector<sp::Ref<sp::SceneObject>> robots;
  std::vector<sp::Ref<sp::SceneObject>> bikes;
  std::vector<sp::Ref<sp::SceneObject>> flyBikes;
  sp::Ref<sp::SceneObject> robot{"robot"};
  sp::Ref<sp::SceneObject> bike{"bike"};
  sp::Ref<sp::SceneObject> flyBike{"flyBike"};
  int currentBike = 0;
  sp::Ref<sp::BikeCamera> bikecamera{"bikecamera"};
  sp::Ref<FlightView> view{"view"};
  sp::Ref<sp::SceneObject> currentPlayer{"currentPlayer"};
  sp::Ref<sp::Minimap> map{"map"};

  void DisableCurrentPlayer();
  void EnableFlyingControls();
  void SetFlyingBikeIfNull();
  void TransformToFlyBike(sp::Transform* newTransform);
  void TransformToNormalCar();
  void TransformToRobot();
  void TransFormToBike(bool fly);
  void TransformToFlyBike();
  void TransformToPlayer();
  void TransformToRobotWOVideo() {}
  sp::Transform* GetCurrentPlayer();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  static void SetActiveControls(const std::vector<sp::Ref<sp::SceneObject>>& list, bool on);
  static void SetPositionRotation(sp::Transform& target, const sp::Transform& reference);
  void OnChangePlayer();
  // Flight camera, both managers' current player, the flying controls, the car's health.
  void takeOverWithFlyingVehicle();
  void setFlyingAnimator(bool on);
  sp::Routine flyBikeRoutine(sp::Transform* newTransform);
  sp::Routine landRoutine();
  bool needBike(const char* what);
};
