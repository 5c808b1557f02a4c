#include "career/level_model.h"

void LevelModel::initWithDic(const std::string& section, const std::string& level,
                             const KeyedTable& entry) {
  hashtable = entry;
  sectionNumber = section;
  levelNumber = level;
  levelKey = section + "-" + level;
}
