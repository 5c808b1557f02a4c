#pragma once
// The forms with control sets of their own (the flying vehicle and the bike), the three groups
// of on-screen controls, and the hand-over of health and cameras between forms.
#include <vector>

#include "platform/core/engine.h"

namespace sp {
class Minimap;
}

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
  sp::Ref<sp::SceneObject> currentPlayer{"currentPlayer"};
  sp::Ref<sp::Minimap> map{"map"};

  void DisableCurrentPlayer();
  void EnableFlyingControls();
  void TransformToFlyBike(sp::Transform* newTransform);
  void TransformToNormalCar();
  void TransformToRobot();
  void SetFlyingBikeIfNull();

  void onCreate() override;
  void onDestroy() override;

 private:
  static void setAll(const std::vector<sp::Ref<sp::SceneObject>>& list, bool on);
};
