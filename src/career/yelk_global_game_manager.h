#pragma once
// The older keeper of the highest unlocked level, read by the main menu.
#include "foundation/singleton.h"

class YelkGlobalGameManager : public PersistantSingleton<YelkGlobalGameManager> {
  SP_COMPONENT(YelkGlobalGameManager)

 public:
  int currentLevel = 1;

  // "HighestLevel" when stored, else 1.
  virtual int getHighestUnlockedLevel();
  // "HighestLevel" = levelSet + 1 held to 0..10, and the store is flushed.
  virtual void forceSetHighestLevel(int levelSet);
  // "HighestLevel" = currentLevel + 1 held to 0..10 when absent or lower (no flush).
  virtual void setLevelCompleted();

  static constexpr int kMaxLevel = 10;
};
