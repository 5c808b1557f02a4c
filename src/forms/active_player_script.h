#pragma once
// On every playable form: announces the form whenever it is enabled, so the level manager, the
// spawner, pickups and dragons follow the player.
#include "platform/core/engine.h"

class ActivePlayerScript : public sp::Component {
  SP_COMPONENT(ActivePlayerScript)
 public:
  static sp::Event<sp::Transform*>& activePlayerEvent();
  void onEnabled() override;
};

// At creation switches on the chosen robot and vehicle models; the robot's root comes on
// 0.01 s later so its listeners hear the first announcement.
class EnableSelectedTransformationVehicleAndRobot : public sp::Component {
  SP_COMPONENT(EnableSelectedTransformationVehicleAndRobot)
 public:
  static constexpr float kRootDelay = 0.01f;
  struct RobotVehicles {
    std::vector<sp::Ref<sp::SceneObject>> vehicles;
  };
  std::vector<sp::Ref<sp::SceneObject>> robots;
  std::vector<sp::Ref<sp::SceneObject>> robotCharacters;
  std::vector<RobotVehicles> vehiclesList;

  void onCreate() override;

 private:
  sp::Routine ActivateRoot(sp::Ref<sp::SceneObject> character);
};

// At creation moves its object to a random spawn point, with the point's rotation.
class SetPlayerPositionBasedOnSpawnPoint : public sp::Component {
  SP_COMPONENT(SetPlayerPositionBasedOnSpawnPoint)
 public:
  std::vector<sp::Ref<sp::Transform>> spawnPoints;
  void onCreate() override;
};
