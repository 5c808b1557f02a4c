// The career goal: levels 1 to 10 through the menu's level list, each level's mission played as
// it comes (a chased car, a suspect and the drop point, a rescue and the landing pad), a retry
// after a fail and the level's record at each win.
#include <algorithm>
#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/autoplay.h"
#include "app/automation/soak.h"

namespace app::automation {

namespace {
constexpr const char* kLevelScreen = "GameplayCanvas/";

// The machine's own clock: a headless run's "real time" is the frames' unscaled time.
double wallClock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// d[key] when both are objects, otherwise an empty object (a section may be null).
nlohmann::json section(const nlohmann::json& d, const char* key) {
  if (!d.is_object()) return nlohmann::json::object();
  auto it = d.find(key);
  return it != d.end() && it->is_object() ? *it : nlohmann::json::object();
}

// The running concrete mission (null when none) and its group's kind.
nlohmann::json runningMission(const nlohmann::json& missions, std::string& type) {
  const auto it = missions.find("groups");
  if (it == missions.end() || !it->is_array()) return nullptr;
  for (const auto& g : *it) {
    if (!g.is_object()) continue;
    const auto ms = g.find("missions");
    if (!g.value("isActive", false) || ms == g.end() || !ms->is_array()) continue;
    for (const auto& m : *ms)
      if (m.is_object() && m.value("isActive", false)) {
        type = g.value("type", std::string());
        return m;
      }
  }
  return nullptr;
}

bool semiMissionActive(const nlohmann::json& missions, const std::string& name) {
  for (const auto& g : missions.value("groups", nlohmann::json::array())) {
    if (!g.is_object()) continue;
    for (const auto& m : g.value("missions", nlohmann::json::array()))
      if (m.is_object() && m.value("name", std::string()) == name)
        return m.value("isActive", false);
  }
  return false;
}
}  // namespace

nlohmann::json CareerLevel::json() const {
  return {{"level", level},
          {"wallSeconds", wallSeconds},
          {"gameSeconds", gameSeconds},
          {"kills", kills},
          {"healthLeft", healthLeft},
          {"mission", mission},
          {"missionDone", missionDone},
          {"flew", flew},
          {"pressedRescue", pressedRescue},
          {"tries", tries}};
}

void Autoplay::careerLevelStarted(const nlohmann::json& d) {
  const int index = section(d, "level").value("levelIndex", 0);
  careerTries_ = index == careerLevelSeen_ ? careerTries_ + 1 : 1;
  careerLevelSeen_ = index;
  level_ = index + 1;
  levelStartGame_ = d.value("gameTime", 0.0);
  levelStartWall_ = wallClock();
  levelRecorded_ = false;
  flew_ = pressedRescue_ = false;
  inLevelEnd_ = false;
  tutorialStep_.clear();
  backOffUntil_ = -1.0;
  sp::log::info("autoplay: career level ", level_, careerTries_ > 1 ? ", try " : "",
                careerTries_ > 1 ? std::to_string(careerTries_) : std::string());
}

void Autoplay::careerRecordWin(const nlohmann::json& d) {
  const nlohmann::json level = section(d, "level");
  const nlohmann::json missions = section(d, "missions");
  CareerLevel rec;
  rec.level = level_;
  rec.wallSeconds = wallClock() - levelStartWall_;
  rec.gameSeconds = d.value("gameTime", 0.0) - levelStartGame_;
  rec.kills = std::max(level.value("enemyDeaths", 0), level.value("totalEnemiesKilled", 0));
  rec.healthLeft = level.value("currentHealth", 0.0);
  rec.mission = missions.value("currentSemiMissionName", std::string());
  // A rescue ends at the landing pad, which ends the level without closing the mission itself.
  bool landed = false;
  for (const auto& r : missions.value("reachPoints", nlohmann::json::array()))
    if (r.is_object() && r.value("name", std::string()) == "ParkingPoint")
      landed = r.value("reached", false);
  rec.missionDone = !rec.mission.empty() && (!semiMissionActive(missions, rec.mission) || landed);
  rec.tries = careerTries_;
  rec.flew = flew_;
  rec.pressedRescue = pressedRescue_;
  career_.push_back(rec);
  levelRecorded_ = true;
  kills_ += rec.kills;
  healthLeft_ = rec.healthLeft;
  sp::log::info("autoplay: level ", level_, " won after ", rec.gameSeconds, " s of game time (",
                rec.wallSeconds, " s on the clock), ", rec.kills, " kills, health ", rec.healthLeft,
                ", mission ", rec.mission.empty() ? "none" : rec.mission,
                rec.missionDone ? " done" : " not done", rec.flew ? ", flew" : "",
                rec.pressedRescue ? ", RESCUE pressed" : "");
  if (level_ >= kCareerLevels) {
    winGameTime_ = 0.0;
    for (const auto& l : career_) winGameTime_ += l.gameSeconds;
    setPhase("won");
    result_ = "won";
    automation_.succeed("autoplay won the career");
  }
}

void Autoplay::careerAfterLevel(const nlohmann::json& d, bool won) {
  const double now = automation_.now();
  if (!inLevelEnd_) {
    inLevelEnd_ = true;
    endSeenAt_ = now;
    if (won) {
      if (!levelRecorded_) careerRecordWin(d);
      if (result_ != "running") return;
      setPhase("won");
      // Home, and the next level from the list, as a player picks it.
      endButton_ = std::string(kLevelScreen) + "LevelCompletePanel/HomeButton";
      planMenu(false, false);
    } else {
      setPhase("failed");
      const std::string reason = section(d, "level").value("levelFail", std::string());
      if (careerTries_ >= kCareerTries)
        return giveUp("level " + std::to_string(level_) + " failed " +
                      std::to_string(careerTries_) + " times (the last: " + reason + ")");
      sp::log::info("autoplay: level ", level_, " failed (", reason, "); retry");
      endButton_ = std::string(kLevelScreen) + "LevelFailPanel/RetryButton";
    }
  }
  if (now >= endSeenAt_ + 1.0) tryClick(endButton_);
}

bool Autoplay::missionGoal(const nlohmann::json& d, const sp::Vec3& from, sp::Vec3& goal,
                           std::string& what) const {
  const nlohmann::json missions = section(d, "missions");
  std::string type;
  const nlohmann::json m = runningMission(missions, type);
  if (!m.is_object()) {
    // No mission yet: the level's marker beacon, as a player follows it.
    if (missions.value("hasMission", false)) return false;
    for (const auto& mk : missions.value("markers", nlohmann::json::array()))
      if (mk.is_object() && mk.value("name", std::string()) == "MissionMarker" &&
          dumpPoint(mk.value("position", nlohmann::json()), goal)) {
        what = "marker";
        goal.y = 0.f;
        return true;
      }
    return false;
  }
  const nlohmann::json targets = m.value("liveTargets", nlohmann::json::array());
  if (!targets.is_array()) return false;
  auto nearestTarget = [&](const char* name) {
    float best = std::numeric_limits<float>::max();
    for (const auto& t : targets) {
      sp::Vec3 p;
      if (!t.is_object() || !dumpPoint(t.value("position", nlohmann::json()), p)) continue;
      if (name && t.value("name", std::string()) != name) continue;
      if (float dd = sp::math::distance(p, from); dd < best) {
        best = dd;
        goal = p;
      }
    }
    return best < std::numeric_limits<float>::max();
  };
  auto openPoint = [&](const nlohmann::json& p) {
    return p.is_object() && p.value("open", false) &&
           dumpPoint(p.value("position", nlohmann::json()), goal);
  };
  bool found = false;
  if (type == "Chase") {
    found = nearestTarget(nullptr);
    what = "chase";
  } else if (type == "MissionCapture") {
    found = nearestTarget("Suspect(Clone)");
    what = "suspect";
    if (!found) {
      found = openPoint(missions.value("dropPoint", nlohmann::json()));
      what = "drop point";
    }
  } else if (type == "MissionReach") {
    found = nearestTarget(nullptr);
    what = "rescue";
    if (!found)
      for (const auto& r : missions.value("reachPoints", nlohmann::json::array()))
        if (r.is_object() && r.value("name", std::string()) == "ParkingPoint" && openPoint(r)) {
          found = true;
          what = "landing pad";
        }
  } else if (type == "Enemies") {
    found = nearestTarget(nullptr);
    what = "targets";
  }
  goal.y = 0.f;  // reach points float: the street under them
  return found;
}

}  // namespace app::automation
