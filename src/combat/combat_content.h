#pragma once
// The level's enemy line-up as data: the "combat" object of an entry in data/levels/levels.json
// (over the "default" entry's, over the values below). A field of the wrong kind is logged and
// skipped; a missing or torn file leaves the built-in values.
#include <string>

struct CombatTuning {
  int soldiers = 4;        // HumanoidAi, on street corners near the start
  int legacySoldiers = 2;  // LegacyEnemyAi, on the corners after them
  int mechs = 2;           // walkers, on the streets between blocks
  int turrets = 0;         // anti-aircraft guns, in flying levels only
  bool patrol = true;      // an armoured car round the first block
  int maximumDragons = 0;  // dragons alive at once, in flying levels only

  int soldierHealth = 100;
  int soldierDamage = 5;
  float soldierFireRate = 0.5f;
  float soldierDetectDistance = 35.f;
  float soldierAttackDistance = 18.f;
  int mechHealth = 300;
  int turretHealth = 200;
  float dragonHealth = 120.f;
};

CombatTuning loadCombatTuning(const std::string& path, int levelIndex);
// `fault`, when given: the first field skipped ("" when the file read whole); with
// kEveryCombatLevel every entry is read, for the start's check of the shipped files.
inline constexpr int kEveryCombatLevel = -2;
CombatTuning parseCombatTuning(const std::string& text, const std::string& source, int levelIndex,
                               std::string* fault = nullptr);
