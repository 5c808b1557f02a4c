#pragma once
// One concrete mission: a statement, headings, its targets and a completion test. It fills its
// targets from the enemy container whenever it becomes active and checks them on a repeat.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

class DrugDealManager;

class SemiMission : public sp::Component {
  SP_COMPONENT(SemiMission)
 public:
  using Action = std::function<void()>;
  static constexpr const char* kStartChecking = "StartChecking";
  static constexpr const char* kWatchVideo = "WatchVideo";

  bool isActive = false;
  bool hasFun = false;
  Action callNextMissionOnCompletion;
  std::string missionType;
  std::vector<sp::Ref<sp::SceneObject>> temp;  // weak: a destroyed target reads as none
  std::string missionStatement;
  std::string startHeading;
  std::string missionEndStatement;
  std::string endHeading;
  bool hasTimeLimit = false;
  bool startTimer = false;
  bool aiMission = false;
  sp::Ref<DrugDealManager> drug{"drug"};
  int totalEnemiesToSpawn = 5;
  std::vector<sp::Ref<sp::Transform>> position;
  int enemiesAlive = 0;
  int forEnemyCounter = 0;
  // Seconds between completion tests while active; 0 schedules none.
  float checkPeriod = 1.f;

  void StartMission(Action fun, const std::string& type);
  void StartChecking();
  void Fail();
  void WatchVideo();
  void OnMissionFail();
  void OnCompleteCurrentMission();

  // Targets that are alive and active.
  int liveTargets() const;

 private:
  void Initialise();
  void fillTargets();
  void moveTargetsToLeftovers();
};
