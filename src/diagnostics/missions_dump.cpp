// The "missions" section of the state dump: the selector, its groups and missions with their
// live targets, the objective pop-up, both clocks, the tutorial and the reach points.
#include "missions/capture_target.h"
#include "missions/drug_deal_manager.h"

#include <nlohmann/json.hpp>
#include "diagnostics/dump_values.h"
#include "level/manager/time_script.h"
#include "level/manager/timerscript.h"
#include "level/screens/objective_manager.h"
#include "level/tutorial/tutorial_manager.h"
#include "missions/mega_mission_manager.h"
#include "missions/reach_point.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/packages/traffic.h"

namespace {
using nlohmann::json;

json semiJson(const SemiMission& s) {
  json targets = json::array();
  for (auto& t : s.temp) {
    auto* o = t.get();
    if (!o || !o->activeSelf()) continue;
    json target = {{"name", o->name()}, {"position", diagnostics::vec(o->transform().position())}};
    // A chased car: where it is heading on its loop and how fast.
    if (auto* driver = o->getComponent<sp::AiCarController>()) {
      target["waypoint"] = driver->currentWaypoint;
      if (auto* car = o->getComponent<sp::CarController>())
        target["speed"] = std::round(car->speed() * 10.f) / 10.f;
    }
    targets.push_back(target);
  }
  json j = {{"name", s.name()},
            {"isActive", s.isActive},
            {"type", s.missionType},
            {"aiMission", s.aiMission},
            {"liveTargets", targets},
            {"forEnemyCounter", s.forEnemyCounter},
            {"checking", s.isCallPending(SemiMission::kStartChecking)}};
  if (auto* d = s.drug.get()) {
    int live = 0;
    for (auto& o : d->list)
      if (o) ++live;
    j["deal"] = live;
  }
  return j;
}

bool openMarker(const sp::SceneObject& o) {
  auto* m = sp::MinimapMarker::of(o);
  return !m || m->enabled();
}

json tutorialJson(sp::Engine& engine) {
  auto* t = TutorialManager::instance();
  json j = {{"Tu", engine.prefs().getInt(TutorialManager::kTutorialPref, 0)}};
  if (!t) return j;
  j["isPlayingSequence"] = t->isPlayingSequence;
  j["seqIndex"] = t->seqIndex;
  j["sequenceComplete"] = t->sequenceComplete;
  j["running"] = nullptr;
  if (auto* step = t->currentTutorial.get()) {
    j["running"] = step->tutorialName;
    j["control"] = step->target ? json(step->target->object().path()) : json(nullptr);
    j["message"] = step->messageToDisplay;
  }
  return j;
}
}  // namespace

nlohmann::json MegaMissionManager::dumpMissions() const {
  json groups = json::array();
  for (auto& g : missions) {
    auto* group = g.get();
    if (!group) continue;
    json list = json::array();
    for (auto& s : group->semiMission)
      if (auto* semi = s.get()) list.push_back(semiJson(*semi));
    groups.push_back({{"name", group->name()},
                      {"type", missionNameText(group->missionName)},
                      {"isActive", group->isActive},
                      {"missions", list}});
  }
  json objective = nullptr;
  if (auto* o = ObjectiveManager::instance())
    objective = {{"shown", o->panel && o->panel->activeInHierarchy()},
                 {"heading", o->missionStatement ? json(o->missionStatement->text()) : json()},
                 {"body", o->txt ? json(o->txt->text()) : json()}};
  json levelClock = nullptr;
  if (auto* c = TimeScript::instance()) levelClock = c->dump();
  json interstitial = nullptr;
  if (auto* c = timerscript::instance())
    interstitial = {{"timeleft", std::round(c->timeleft * 1000.f) / 1000.f},
                    {"timeOn", c->timeOn},
                    {"shown", c->shown()}};
  json reach = json::array();
  for (auto* r : engine().findObjectsOfType<ReachPoint>(true))
    reach.push_back({{"name", r->object().name()},
                     {"active", r->object().activeInHierarchy()},
                     // The landing pad stands shut (marker off) until a rescue opens it.
                     {"open", r->object().activeInHierarchy() && openMarker(r->object())},
                     {"reached", r->reached()},
                     {"position", diagnostics::vec(r->transform().position())}});
  // The mission markers still standing (the first entered starts its mission).
  json markers = json::array();
  for (const char* name : {"MissionMarker", "ChaseMarker"})
    if (auto* m = engine().findObject(name))
      markers.push_back(
          {{"name", name}, {"position", diagnostics::vec(m->transform().position())}});
  json drop = nullptr;
  if (auto* d = engine().findObjectOfType<CaptureDropPoint>())
    drop = {{"open", d->isOpen()},
            {"delivered", d->delivered},
            {"position", diagnostics::vec(d->transform().position())}};
  auto& prefs = engine().prefs();
  return {{"hasMission", hasMission},
          {"currentMission", currentMission ? json(currentMission->name()) : json(nullptr)},
          {"currentSemiMissionName", currentSemiMissionName},
          {"currentSemiMissionReach", currentSemiMissionReach},
          {"missionStartedTimeStamp", std::round(missionStartedTimeStamp * 1000.f) / 1000.f},
          {"enableRope", enableRope},
          {"LevelsUnlocked", prefs.getInt(kLevelsUnlockedPref, 1)},
          {"CurrentSelectedLevel", prefs.getInt(kCurrentSelectedLevelPref, 1)},
          {"groups", groups},
          {"objective", objective},
          {"timeScript", levelClock},
          {"timerscript", interstitial},
          {"tutorial", tutorialJson(engine())},
          {"reachPoints", reach},
          {"dropPoint", drop},
          {"markers", markers}};
}
