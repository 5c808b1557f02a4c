#include "missions/mega_mission_manager.h"

#include "combat/enemies/enemy_container.h"
#include "platform/core/state_dump.h"
#include "platform/packages/traffic.h"

namespace {
sp::PerEngine<sp::Ref<MegaMissionManager>> selector;
}

MegaMissionManager* MegaMissionManager::megaMission() {
  return selector.get().get();
}

void MegaMissionManager::onCreate() {
  // The enemy container asks for the running mission's name (rescues use the first chase point).
  EnemyContainer::currentSemiMissionName() = [] {
    auto* m = megaMission();
    return m ? m->currentSemiMissionName : std::string();
  };
  engine().stateDump().offer("missions", *this);
}

void MegaMissionManager::onStart() {
  if (!selector.get()) selector.get() = this;
}

void MegaMissionManager::onDestroy() {
  if (selector.get().get() == this) selector.get() = nullptr;
}

MissionManager* MegaMissionManager::groupAt(int index) const {
  if (index < 0 || index >= static_cast<int>(missions.size()) || !missions[index]) {
    sp::log::warn("MegaMissionManager: no mission group ", index, " among ", missions.size(),
                  "; nothing started");
    return nullptr;
  }
  return missions[index].get();
}

MegaMissionManager::Action MegaMissionManager::endMissionAction() {
  sp::Ref<MegaMissionManager> self(this);
  return [self] {
    if (auto* m = self.get()) m->EndMission();
  };
}

int MegaMissionManager::missonManager(const std::string& missionType) const {
  for (size_t i = 0; i < missions.size(); ++i)
    if (auto* g = missions[i].get(); g && missionType == missionNameText(g->missionName))
      return static_cast<int>(i);
  return 0;
}

void MegaMissionManager::StartMission(Action act, const std::string& missionType) {
  auto* group = groupAt(missonManager(missionType));
  if (!group || !group->StartMissionCaller(endMissionAction())) return;
  action = std::move(act);
  missionStartedTimeStamp = static_cast<float>(engine().time().realtimeSinceStartup());
}

void MegaMissionManager::StartMission(Action act) {
  if (missions.empty() || hasMission) return;
  const int level = engine().prefs().getInt(kCurrentSelectedLevelPref, 1);
  const int index = levelGroup >= 0 ? levelGroup : (level == 12 || level == 18 ? 1 : 0);
  auto* group = groupAt(index);
  if (!group || !group->StartMissionCaller(endMissionAction())) return;
  currentMission = group;
  hasMission = true;
  action = std::move(act);
  ClearPrevious();
  missionStartedTimeStamp = static_cast<float>(engine().time().realtimeSinceStartup());
}

void MegaMissionManager::EndMission() {
  hasMission = false;
  currentMission = nullptr;
  if (action) {
    Action a = action;
    a();
  }
  auto& prefs = engine().prefs();
  const int unlocked = prefs.getInt(kLevelsUnlockedPref, 1);
  if (unlocked <= kLastAdvancingLevel && unlocked == prefs.getInt(kCurrentSelectedLevelPref, 1))
    prefs.setInt(kLevelsUnlockedPref, unlocked + 1);
}

void MegaMissionManager::OnMissionFail() {
  hasMission = false;
  currentMission = nullptr;
  action = {};
}

void MegaMissionManager::ClearPrevious() {
  auto* container = EnemyContainer::enemyContainer();
  if (!container) return;
  // AI cars leave the list but stay in the scene.
  for (auto& o : container->garbageCollector)
    if (auto* obj = o.get(); obj && !obj->getComponent<sp::AiCarController>())
      engine().destroy(*obj);
  container->garbageCollector.clear();
}
