#include "career/yelk_global_game_manager.h"

#include <algorithm>

#include "career/constants.h"
#include "career/saturating_add.h"

int YelkGlobalGameManager::getHighestUnlockedLevel() {
  auto& prefs = sp::prefs();
  return prefs.hasKey(Constants::highestLevel) ? prefs.getInt(Constants::highestLevel) : 1;
}

void YelkGlobalGameManager::forceSetHighestLevel(int levelSet) {
  sp::prefs().setInt(Constants::highestLevel, std::clamp(addClamped(levelSet, 1), 0, kMaxLevel));
  sp::prefs().save();
}

void YelkGlobalGameManager::setLevelCompleted() {
  int v = std::clamp(addClamped(currentLevel, 1), 0, kMaxLevel);
  auto& prefs = sp::prefs();
  if (!prefs.hasKey(Constants::highestLevel) || prefs.getInt(Constants::highestLevel) < v)
    prefs.setInt(Constants::highestLevel, v);
}
