#pragma once
// The level's content as data: the city (data/city/*.json) and the per-level tuning
// (data/levels/levels.json). Formats: docs/architecture/level.md. A missing or malformed file
// is logged (file, field) and the built-in layout is used; a field of the wrong kind is logged
// and skipped.
#include <map>
#include <string>
#include <vector>

#include "platform/math/math.h"

struct CityBuilding {
  float x = 0.f, z = 0.f;  // centre, city metres
  float width = 10.f, depth = 10.f, height = 10.f;
  sp::Vec4 color{0.6f, 0.6f, 0.65f, 1.f};
};

struct CityRamp {
  float x = 0.f, z = 0.f;  // centre of the ramp's footprint
  float width = 6.f, length = 12.f, height = 2.5f;
  float yaw = 0.f;  // degrees; the ramp rises along its forward (+z at 0)
};

struct CityTree {
  float x = 0.f, z = 0.f;
};

// One block of the grid: raised sidewalk all round, with buildings, a park or a plaza inside.
struct CityBlock {
  int col = 0, row = 0;
  std::string kind = "buildings";  // "buildings", "park", "plaza"
  std::vector<CityBuilding> buildings;
  std::vector<CityRamp> ramps;
  std::vector<CityTree> trees;
  // Footprint (sidewalk edge), filled from the grid.
  float minX = 0.f, minZ = 0.f, maxX = 0.f, maxZ = 0.f;
  bool contains(float x, float z, float margin = 0.f) const {
    return x > minX - margin && x < maxX + margin && z > minZ - margin && z < maxZ + margin;
  }
};

struct CityLayout {
  std::string name = "built-in";
  bool builtIn = true;
  float roadWidth = 12.f;
  float sidewalkWidth = 3.f;
  float sidewalkHeight = 0.2f;
  // Block sizes along x (columns) and z (rows); roads run between and around them.
  std::vector<float> columns;
  std::vector<float> rows;
  std::vector<CityBlock> blocks;
  // Named points, on the streets at height 0.
  std::vector<sp::Vec3> relocation;  // the level manager's tempList
  std::vector<sp::Vec3> playerSpawn;
  std::vector<sp::Vec3> pickupSpawn;
  std::vector<sp::Vec3> enemyPlacements;
  std::vector<std::vector<sp::Vec3>> trafficLoops;

  // Edges of the whole city, outer ring road included.
  float minX() const;
  float maxX() const;
  float minZ() const;
  float maxZ() const;
  // Start of column c / row r (west or south sidewalk edge).
  float columnStart(int c) const;
  float rowStart(int r) const;
  // Fills every block's footprint from the grid.
  void placeBlocks();
  // The block containing (x, z) (with its sidewalks), or null: a street.
  const CityBlock* blockAt(float x, float z, float margin = 0.f) const;
};

// One block, a ring road round it and three enemy places.
CityLayout builtInCity();
// The city in `path`, or the built-in one (logged) when the file is missing or malformed.
CityLayout loadCityLayout(const std::string& path);
// `fault`, when given, receives the first field skipped or why the built-in city came instead
// ("" when the file read whole): the start's check of the shipped files.
CityLayout parseCityLayout(const std::string& text, const std::string& source, bool& ok,
                           std::string* fault = nullptr);

// An enemy the level places near the start.
struct PlacedEnemy {
  std::string kind = "robot";  // "robot" or "mech"
  int point = 0;               // index into the city's enemyPlacements
};

struct LevelTuning {
  int index = -1;  // -1: the default entry
  float aiSpawningRepeatRate = 4.f;
  float delayBeforeSpawningNextEnemy = 0.2f;
  int maximumEnemiesEnabledAtATime = 3;
  float distanceToRespawnEnemy = 100.f;
  float dragonDespawnDistance = 100.f;
  float pickupDespawnDistance = 80.f;
  float waitBeforeLevelComplete = 3.f;
  bool enableTesting = false;
  bool completeLevelInTesting = true;
  // Each preset lists enemy kinds ("robot", "mech"); the level picks one of each list.
  std::vector<std::vector<std::string>> robotPresets{{"robot"}};
  std::vector<std::vector<std::string>> mechPresets{{"mech"}};
  std::vector<PlacedEnemy> placedEnemies{{"robot", 0}, {"robot", 1}, {"robot", 2}};
  std::string careerObjective = "Destroy the enemy robots and reach the target score.";
  std::string survivalObjective = "Survive the enemy waves as long as you can.";
  bool flight = false;
  bool bike = false;
  // The level's concrete mission (a mission's name in data/levels/missions.json, "" none) and
  // what starts it: "objective" (the objective pop-up's OK, after any tutorial) or "marker"
  // (the player entering the mission marker ahead of the spawn).
  std::string mission;
  std::string missionStart = "objective";
  // What wins the level: "score" (the score target or the level's own mission, whichever comes
  // first) or "mission" (once the level's own mission has started, only its end wins).
  std::string winBy = "score";
  // Switches for later features, read by whoever owns them.
  std::map<std::string, bool> switches;
};

// The entry for `levelIndex` over the default entry over the built-in values.
LevelTuning loadLevelTuning(const std::string& path, int levelIndex);
// With kEveryLevel every entry is read (into scratch), for the start's check through `fault`.
inline constexpr int kEveryLevel = -2;
LevelTuning parseLevelTuning(const std::string& text, const std::string& source, int levelIndex,
                             bool& ok, std::string* fault = nullptr);
