// The arena: a level scene made by the level's builder from a layout of its own (a walled
// square with ramps and cover), without the level's missions but with its countdown. The catalog
// entry of the root's selected arena level sets how many enemies stand at the start and how many
// may be out at once.
#include <algorithm>

#include "career/global_game_manager.h"
#include "career/level_model_controller.h"
#include "level/content/level_content.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

constexpr int kArenaGates = 8;       // the enemy places of city/arena.json
constexpr float kArenaTime = 180.f;  // the arena's level countdown

// "levelAiNumber" of the selected arena level, at least 1.
int arenaEnemies() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root || !root->levelFactory) return 1;
  auto& levels = root->levelFactory->allLevelModelControllers;
  auto it = levels.find(root->selectedLevel);
  if (it == levels.end()) {
    sp::log::warn("Arena: level ", root->selectedLevel, " is not in the catalog; 1 enemy");
    return 1;
  }
  return std::max(1, it->second->getAiNumber());
}

}  // namespace

void buildArenaScene(sp::Scene& scene) {
  GameplaySceneBuilder arena;
  arena.cityFile = "city/arena.json";
  arena.levelsFile = "levels/arena.json";
  arena.missions = false;
  arena.levelTime = kArenaTime;
  arena.adjustLevel = [](LevelTuning& level) {
    const int enemies = arenaEnemies();
    level.maximumEnemiesEnabledAtATime = enemies;
    // As many placed at the start, round the arena's gates.
    level.placedEnemies.clear();
    for (int i = 0; i < enemies; ++i) level.placedEnemies.push_back({"robot", i % kArenaGates});
  };
  arena(scene);
}

}  // namespace scenes
