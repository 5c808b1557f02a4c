#pragma once
// A catalog level (arena screen): its key parts and its entry table; numbers are read from
// the entry on demand through the controller.
#include <optional>
#include <string>

#include "career/hash_table_db.h"

class LevelModel {
 public:
  std::string sectionNumber = "0";
  std::string levelNumber = "0";
  std::string levelName;
  std::string levelKey = "0-0";
  bool isUnlocked = false;
  int levelMoneyReward = 0;
  int levelAiNumber = 0;
  int levelScoreRequired = 0;
  int levelCost = 0;
  std::optional<std::string> levelItemReq;
  KeyedTable hashtable;

  void initWithDic(const std::string& section, const std::string& level, const KeyedTable& entry);
};
