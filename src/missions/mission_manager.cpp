#include "missions/mission_manager.h"

#include "missions/mega_mission_manager.h"
#include "services/yelk_analytics_manager.h"

void MissionManager::onStart() {
  totalSubMissions = static_cast<int>(semiMission.size());
}

bool MissionManager::StartMissionCaller(Action act) {
  if (currentMission || isActive) return false;
  const int level = engine().prefs().getInt(MegaMissionManager::kCurrentSelectedLevelPref, 1);
  const int index = levelMission >= 0              ? levelMission
                    : (level == 14 || level == 18) ? engine().random().range(0, 2)
                                                   : level - 1;
  SemiMission* mission = index >= 0 && index < static_cast<int>(semiMission.size())
                             ? semiMission[index].get()
                             : nullptr;
  if (!mission) {
    sp::log::warn("MissionManager ", name(), ": no mission ", index, " among ", semiMission.size(),
                  "; nothing started");
    return false;
  }
  isActive = true;
  currentMission = mission;
  if (auto* mega = MegaMissionManager::megaMission()) {
    mega->currentSemiMissionName = mission->name();
    mega->currentSemiMissionReach = index;
  }
  sp::Ref<MissionManager> self(this);
  mission->StartMission(
      [self] {
        if (auto* m = self.get()) m->CompleteMissionCaller();
      },
      missionNameText(missionName));
  currentAction = std::move(act);
  return true;
}

int MissionManager::currentIndex() const {
  for (size_t i = 0; i < semiMission.size(); ++i)
    if (currentMission && semiMission[i].get() == currentMission.get()) return static_cast<int>(i);
  return -1;
}

void MissionManager::CompleteMissionCaller() {
  OnMissionComplete();
}

void MissionManager::OnMissionComplete() {
  if (!isActive) {
    sp::log::info("No is active");
    return;
  }
  YelkAnalyticsManager::reportGeneralEvent("LevelProgression", "LevelCompleted", currentIndex());
  currentMission = nullptr;
  isActive = false;
  if (currentAction)
    currentAction();
  else if (auto* mega = MegaMissionManager::megaMission())
    mega->EndMission();
}

void MissionManager::OnMissionFail() {
  YelkAnalyticsManager::reportGeneralEvent("LevelProgression", "Level Failed",
                                           std::to_string(currentIndex()));
  isActive = false;
}
