#pragma once
// Level progress and the current selection for the next level: a designer-made data asset
// referenced by the root and by the level manager. Locks and completion are saved in the
// preference store; the selection lives in memory only.
#include <cstdint>
#include <string>
#include <vector>

enum class SelectedModeType : std::int32_t { CAREER = 0, SURVIVAL = 1, MISSION = 2 };

struct LevelBasicInfo {
  int levelID = 0;
  bool locked = false;
  bool complete = false;
};

class LevelDetails {
 public:
  SelectedModeType selectedModeType = SelectedModeType::CAREER;
  int selectedLevelNumer = 0;
  int scoreToCollect = 300;
  int selectedRobotIndex = 0;
  int selectedCarIndex = 0;
  std::vector<LevelBasicInfo> levels;
  std::string levelLockedPref = "Locked";
  std::string levelCompletePref = "Complete";

  // The entry at levelID, or nullptr outside 0..count-1.
  LevelBasicInfo* GetLevelInfo(int levelID);
  void UnlockNextLevel();
  // Entries from the first up to (not including) the first locked one.
  int GetTotalUnlockedLevels() const;
  void UnlockAllLevels();
  // Lock flags for every index from 1 and completion flags for every index from the store.
  void LoadData();
  // Writes the flags and flushes the store; false when the store's write failed.
  bool SaveData();
  // Level 0 unlocked, every other locked, none complete; memory only.
  void ClearData();
};
