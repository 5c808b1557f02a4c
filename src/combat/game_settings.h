#pragma once
// The level's tuning record held by the level manager: spawning, despawn distances, the win
// wait and the testing switches. Values come from the level file (data/levels/).
#include <vector>

#include "combat/enemies/random_point_on_nav_mesh.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

// One group of enemy templates; a level picks one mech and one robot group at random.
struct EnemyPresets {
  std::vector<sp::TemplateRef> enemiesForLevel;
};

struct GameSettings {
  sp::Ref<RandomPointOnNavMesh> randomPointOnNavMesh{"randomPointOnNavMesh"};
  float aiSpawningRepeatRate = 4.f;
  float delayBeforeSpawningNextEnemy = 0.2f;
  int maximumPointFindingTries = 10;
  int maximumEnemiesEnabledAtATime = 3;
  // Starts at the cap: the first spawn waits until a placed robot dies or is despawned.
  int spawnedEnemiesCount = 3;
  std::vector<EnemyPresets> mechPresets;
  std::vector<EnemyPresets> robotPresets;
  std::vector<sp::TemplateRef> enemiesList;
  float distanceToRespawnEnemy = 100.f;
  float dragonDespawnDistance = 100.f;
  float pickupDespawnDistance = 80.f;
  float waitBeforeLevelComplete = 3.f;
  float targetYOffset = 0.5f;
  bool isObjectiveOkClicked = false;
  // Once the level's own mission has started the score alone no longer wins: its end does.
  bool missionHoldsWin = false;
  bool enableTesting = false;
  bool completeLevelInTesting = true;
  bool enableKeyBoardcontrols = true;
  bool disableCarFireballDuringTesting = true;
  int testRobotIndex = 0;
  int testVehicleIndex = 0;
  sp::Ref<sp::SceneObject> testingMgrs{"testingMgrs"};
  sp::Ref<sp::Button> levelCompleteTestBtn{"levelCompleteTestBtn"};
};
