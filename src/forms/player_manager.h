#pragma once
// The player's car and robot in a level: which one is the current form, their control groups
// and cameras, the minimap's target, the robot's health. The transformations between the forms
// live in player_manager_transformations.cpp.
#include <vector>

#include "combat/game_settings.h"
#include "foundation/level_link.h"
#include "platform/core/engine.h"

namespace sp {
class Camera;
class Minimap;
}  // namespace sp

class PlayerManager : public sp::Component, public PlayerPort {
  SP_COMPONENT(PlayerManager)
 public:
  // The player as the folders below see it (foundation/level_link.h).
  sp::Transform* currentForm() override { return currentPlayer.get(); }
  sp::SceneObject* carForm() override { return car.get(); }
  sp::SceneObject* robotForm() override { return robot.get(); }
  enum class Player : std::int32_t { robot = 0, car = 1 };

  static PlayerManager* instance();
  // True when the player has just become the car or the flying car, false on leaving the car.
  static sp::Event<bool>& TransformedToCarEvent();

  sp::Ref<sp::SceneObject> car{"car"};
  sp::Ref<sp::SceneObject> robot{"robot"};
  sp::Ref<sp::SceneObject> transformationRobot{"transformationRobot"};
  std::vector<sp::Ref<sp::SceneObject>> PoliceCars;
  std::vector<sp::Ref<sp::SceneObject>> carstuff;
  std::vector<sp::Ref<sp::SceneObject>> robotStuff;
  sp::Ref<sp::SceneObject> minimapPlayer{"minimapPlayer"};
  sp::Ref<sp::Minimap> map{"map"};
  Player playerState = Player::robot;
  sp::Ref<sp::Transform> currentPlayer{"currentPlayer"};
  sp::Ref<sp::SceneObject> carCamera{"carCamera"};
  sp::Ref<sp::SceneObject> robotCamera{"robotCamera"};
  sp::Ref<sp::Camera> ingameUICamera{"ingameUICamera"};
  GameSettings* gameSettings = nullptr;
  int robotTestIndex = 0;
  float transformationWaitTime = 1.38f;
  float carToRobotWaitTime = 3.28f;
  float robotToCarWaitTime = 5.18f;
  // Height of the car's origin above the ground under its wheels (the robot's origin is at its
  // feet): the instant changes lift the car by it over the robot's place, and lower the robot
  // by it under the car's, so neither starts inside the street.
  float carRideHeight = 0.f;

  // Set-up and the level manager's needs.
  void setAccurateCar();
  void ResetHealth();
  void EnableRobotStuff();
  void EnableCarStuff();
  void DisableCurrentPlayer();
  sp::Transform* TransformationDone();
  float GetCarHealth();
  void OncompleteRewardVideo();

  // Transformations.
  void TransforPlayer();
  void TransformToCar();
  void TransformToRobot();
  void TransformToRobotWoVideo();
  void TransformToCarWoVideo();
  void TransformToRobotFromFlyingCar(sp::Transform* newTransform);
  void TransformToCarWoVideo(sp::Transform* newTransform);
  void TransformToFlyingCarWoVideo();
  void TransformToHelicopterCarForRescue();
  void TransformToCarDorrin();
  void refreshCharacters();
  void switchCamera(bool switchToIngame);
  void showUnlockManager();
  void setAccurateRobot() {}
  void setCameraForAllCanvases() {}
  void SetPositionRotation() {}
  void TransformPlayerwithoutVideo() {}
  void UpdateAnimationCameraParent() {}
  void doubleupcoins() {}

  // Placement rules of every transformation.
  static void SetPositionRotation(sp::Transform& to, const sp::Transform& of);
  static void SetCarPositionAndRotation(sp::Transform& to, const sp::Transform& of);
  void ResetMiniMapPlayer();
  // The unlock view's close button: back to the form's camera, then the level resumes (the
  // view left the time scale at 0.001).
  void closeUnlockView();

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroy() override;

 private:
  static void setAll(const std::vector<sp::Ref<sp::SceneObject>>& list, bool on);
  // currentPlayer, the minimap's target and its icon follow `form`.
  void followWithMinimap(sp::SceneObject& form);
  void detachMinimapIcon();
  // The transformation robot placed at `at`, shown, playing `state`.
  void playTransformation(const sp::Transform& at, const char* state);
  void becomeRobotAfterAnimation();
  bool flyingVehicleReady();
  sp::Routine carToRobot();
  sp::Routine robotToCar();
  sp::Routine flyingToRobot(sp::Transform* newTransform);
  sp::Routine flyingToCar(sp::Transform* newTransform);
};
