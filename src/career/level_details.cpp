#include "career/level_details.h"

#include "platform/core/engine.h"

LevelBasicInfo* LevelDetails::GetLevelInfo(int levelID) {
  if (levelID < 0 || levelID >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(levelID)];
}

void LevelDetails::UnlockNextLevel() {
  if (selectedLevelNumer < -1) return;
  std::size_t next = static_cast<std::size_t>(selectedLevelNumer + 1);
  if (next < levels.size()) levels[next].locked = false;
}

int LevelDetails::GetTotalUnlockedLevels() const {
  int n = 0;
  for (const auto& l : levels) {
    if (l.locked) break;
    ++n;
  }
  return n;
}

void LevelDetails::UnlockAllLevels() {
  for (auto& l : levels) l.locked = false;
}

void LevelDetails::LoadData() {
  auto& prefs = sp::prefs();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::string index = std::to_string(i);
    if (i > 0) levels[i].locked = prefs.getInt(levelLockedPref + index, 0) == 0;
    levels[i].complete = prefs.getInt(levelCompletePref + index, 0) != 0;
  }
}

bool LevelDetails::SaveData() {
  auto& prefs = sp::prefs();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::string index = std::to_string(i);
    if (i > 0) prefs.setInt(levelLockedPref + index, levels[i].locked ? 0 : 1);
    prefs.setInt(levelCompletePref + index, levels[i].complete ? 1 : 0);
  }
  return prefs.save();
}

void LevelDetails::ClearData() {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i].locked = i != 0;
    levels[i].complete = false;
  }
}
