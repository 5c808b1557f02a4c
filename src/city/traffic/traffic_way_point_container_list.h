#pragma once
// The traffic way-point containers of the level, and the nearest-of-a-list helper.
#include <vector>

#include "platform/core/engine.h"

class TrafficWayPointContainerList : public sp::Component {
  SP_COMPONENT(TrafficWayPointContainerList)
 public:
  sp::Ref<sp::SceneObject> endPoint{"endPoint"};
  std::vector<sp::Ref<sp::Transform>> list;

  // The registered list, else one found in the scene.
  static TrafficWayPointContainerList* Instance();

  // Drops missing entries from `enemies` itself, then returns the nearest to `fromThis` (the
  // earlier of two equally near); none for an empty list.
  static sp::Transform* GetClosestEnemy(std::vector<sp::Ref<sp::Transform>>& enemies,
                                        const sp::Transform& fromThis);
  void SpawnEnsdPoint(sp::Transform*) {}

  void onCreate() override;
};
