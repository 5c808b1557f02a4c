#pragma once
// The mission selector: the level's mission groups, the running one, and the walk back up when
// a mission ends (the level manager's completion, the unlocked-level counter).
#include <functional>
#include <string>
#include <vector>

#include "missions/mission_manager.h"
#include "platform/core/engine.h"

class MegaMissionManager : public sp::Component {
  SP_COMPONENT(MegaMissionManager)
 public:
  using Action = std::function<void()>;
  static constexpr const char* kLevelsUnlockedPref = "LevelsUnlocked";
  static constexpr const char* kCurrentSelectedLevelPref = "CurrentSelectedLevel";
  static constexpr int kLastAdvancingLevel = 9;

  static MegaMissionManager* megaMission();

  std::vector<sp::Ref<MissionManager>> missions;
  bool hasMission = false;
  sp::Ref<MissionManager> currentMission{"currentMission"};
  std::string currentSemiMissionName;
  int currentSemiMissionReach = 0;
  bool enableRope = true;
  Action action;
  std::vector<std::string> objectiveEnd;
  std::vector<std::string> objectiveStartShooting;
  std::vector<std::string> rescueMissionObjectives;
  std::vector<std::string> objectiveStartCarChase;
  float missionStartedTimeStamp = 0.f;
  // The level's own pick (from its data): the group the untyped start runs, -1 for the old
  // rule by selected level.
  int levelGroup = -1;

  // Typed start: the group whose kind name is `missionType` (the first when none matches).
  void StartMission(Action act, const std::string& missionType);
  // Untyped start: the level's group when its data names one; otherwise group 1 for selected
  // levels 12 and 18, group 0 for the rest.
  void StartMission(Action act);
  int missonManager(const std::string& missionType) const;
  void EndMission();
  void OnMissionFail();
  void ClearPrevious();

  nlohmann::json dumpMissions() const;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  MissionManager* groupAt(int index) const;
  Action endMissionAction();
};
