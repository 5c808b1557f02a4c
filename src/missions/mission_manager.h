#pragma once
// A mission group: one kind, its concrete missions; starts the one the selected level picks.
#include <functional>
#include <vector>

#include "missions/mission_name.h"
#include "missions/semi_mission.h"
#include "platform/core/engine.h"

class MissionManager : public sp::Component {
  SP_COMPONENT(MissionManager)
 public:
  using Action = std::function<void()>;

  std::vector<sp::Ref<SemiMission>> semiMission;
  bool isActive = false;
  sp::Ref<SemiMission> currentMission{"currentMission"};
  int totalSubMissions = 0;
  Action currentAction;
  MissionName missionName = MissionName::Enemies;
  int previousCity = -1;
  int previousPort = -1;
  // The level's own pick of a concrete mission (from its data), -1 for the old rule by
  // selected level.
  int levelMission = -1;

  // Starts the concrete mission the selected level picks; false (logged) when that index is
  // outside the group or the group is already running.
  bool StartMissionCaller(Action act);
  void CompleteMissionCaller();
  void OnMissionComplete();
  void OnMissionFail();

  // The index of the running mission in the group, -1 when none.
  int currentIndex() const;

  void onStart() override;
};
