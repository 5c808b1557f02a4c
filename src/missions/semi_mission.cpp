#include "missions/semi_mission.h"

#include "combat/enemies/enemy_container.h"
#include "foundation/level_link.h"
#include "missions/drug_deal_manager.h"
#include "missions/mega_mission_manager.h"

void SemiMission::StartMission(Action fun, const std::string& type) {
  if (!fun) {
    sp::log::warn("Please resend a try to resend a function");
    return;
  }
  callNextMissionOnCompletion = std::move(fun);
  hasFun = true;
  isActive = true;
  if (!type.empty()) missionType = type;
  Initialise();
}

void SemiMission::Initialise() {
  levelLink().objectiveShown.raise(missionStatement, startHeading);
  if (LevelPort* l = level())
    if (auto* img = l->overlayImage()) img->setActive(false);
  if (hasTimeLimit) startTimer = true;
  fillTargets();
  if (aiMission) {
    if (auto* d = drug.get()) {
      d->Reset();
      d->Init();
    }
  }
  cancelCall(kStartChecking);
  if (checkPeriod > 0.f)
    callRepeating(kStartChecking, checkPeriod, checkPeriod, &SemiMission::StartChecking);
}

void SemiMission::fillTargets() {
  auto* container = EnemyContainer::enemyContainer();
  if (!container) {
    sp::log::warn("SemiMission ", name(), ": no enemy container; no targets");
    return;
  }
  if (static_cast<int>(position.size()) < totalEnemiesToSpawn)
    sp::log::warn("SemiMission ", name(), ": ", totalEnemiesToSpawn, " targets but ",
                  position.size(), " points; one per point");
  for (int i = 0; i < totalEnemiesToSpawn && i < static_cast<int>(position.size()); ++i) {
    sp::SceneObject* made = container->SpawnEnemy(missionType);
    if (!made) continue;
    if (auto* at = position[i].get())
      made->transform().setPositionAndRotation(at->position(), at->rotation());
    made->setActive(true);
    temp.push_back(made);
  }
}

int SemiMission::liveTargets() const {
  int n = 0;
  for (auto& t : temp)
    if (auto* o = t.get(); o && o->activeSelf()) ++n;
  return n;
}

void SemiMission::StartChecking() {
  if (isActive && missionType == "Enemies") {
    enemiesAlive = liveTargets();
    if (enemiesAlive > 0) {
      forEnemyCounter = enemiesAlive;
      return;
    }
    OnCompleteCurrentMission();
    cancelCall(kStartChecking);
    moveTargetsToLeftovers();
  } else if (isActive && (missionType == "Chase" || missionType == "MissionCapture")) {
    // An empty list never completes a chase or a capture; a delivered suspect is switched off.
    if (temp.empty() || liveTargets() > 0) return;
    OnCompleteCurrentMission();
    cancelCall(kStartChecking);
    moveTargetsToLeftovers();
  } else {
    moveTargetsToLeftovers();
  }
}

void SemiMission::moveTargetsToLeftovers() {
  auto* container = EnemyContainer::enemyContainer();
  for (auto& t : temp)
    if (auto* o = t.get(); o && container) container->garbageCollector.push_back(o);
  temp.clear();
}

void SemiMission::OnCompleteCurrentMission() {
  if (!hasFun) {
    sp::log::info("No Mission Defined");
    return;
  }
  if (aiMission)
    if (auto* d = drug.get()) d->Reset();
  Action done = callNextMissionOnCompletion;
  done();
  callNextMissionOnCompletion = {};
  hasFun = false;
  isActive = false;
  auto* mega = MegaMissionManager::megaMission();
  if (mega && !mega->objectiveEnd.empty())
    missionEndStatement =
        mega->objectiveEnd[engine().random().range(0, static_cast<int>(mega->objectiveEnd.size()))];
  levelLink().objectiveShown.raise(missionEndStatement, endHeading);
}

void SemiMission::Fail() {
  if (isActive) {
    cancelCall(kStartChecking);
    moveTargetsToLeftovers();
  }
  if (auto* container = EnemyContainer::enemyContainer()) {
    // A chase keeps its cars in the scene; only the list is emptied.
    if (missionType != "Chase")
      for (auto& o : container->garbageCollector)
        if (auto* obj = o.get()) engine().destroy(*obj);
    container->garbageCollector.clear();
  }
  callLater(kWatchVideo, 0.f, &SemiMission::WatchVideo);
}

void SemiMission::WatchVideo() {
  if (isActive) StartMission(callNextMissionOnCompletion, missionType);
}

void SemiMission::OnMissionFail() {
  callNextMissionOnCompletion = {};
  hasFun = false;
  isActive = false;
}
