#pragma once
// The level's missions as data (data/levels/missions.json; format in
// docs/architecture/missions.md). Points are offsets from the mission marker, which stands on
// the road a set distance straight ahead of the player's spawn. A missing or malformed file is
// logged and the built-in content is used; a field of the wrong kind is logged and skipped.
#include <optional>
#include <string>
#include <vector>

#include "missions/mission_name.h"
#include "platform/math/math.h"

struct DealPiece {
  std::string kind = "van";  // "van" or "crate"
  sp::Vec3 point{0.f};
  float yaw = 0.f;
};

struct MissionData {
  std::string name;
  std::string statement;
  std::string startHeading;
  std::string endHeading;
  int targets = 5;
  std::vector<sp::Vec3> points;
  bool aiMission = false;
  bool timeLimit = false;
  float checkPeriod = 1.f;
  std::vector<DealPiece> deal;
  // A capture's drop point (offset from the mission marker, as the points).
  std::optional<sp::Vec3> dropPoint;
};

struct MissionGroupData {
  MissionName kind = MissionName::Enemies;
  // A marker of the group's own (offset from the mission marker) that starts it by its kind.
  std::optional<sp::Vec3> marker;
  std::vector<MissionData> missions;
};

struct MissionContent {
  float markerAhead = 20.f;
  float levelTime = 300.f;
  sp::Vec3 parkingPoint{0.f, 0.f, -60.f};
  std::vector<std::string> objectiveEnd;
  std::vector<std::string> objectiveStartShooting;
  std::vector<std::string> rescueMissionObjectives;
  std::vector<std::string> objectiveStartCarChase;
  std::vector<MissionGroupData> groups;
};

MissionContent builtInMissions();
MissionContent loadMissionContent(const std::string& path);
// `fault`, when given: the first field skipped, or why the built-in missions came instead.
MissionContent parseMissionContent(const std::string& text, const std::string& source, bool& ok,
                                   std::string* fault = nullptr);
