#include "career/level_model_controller.h"

#include "career/global_game_manager.h"
#include "platform/core/errors.h"

LevelModel& LevelModelController::m() const {
  if (!model) throw sp::MissingReference("model", "LevelModel");
  return *model;
}

void LevelModelController::Init() {
  model = std::make_shared<LevelModel>();
}

int LevelModelController::getLevelReward() const {
  return requireInteger(m().hashtable, "levelReward");
}
int LevelModelController::getAiNumber() const {
  return requireInteger(m().hashtable, "levelAiNumber");
}
int LevelModelController::getMaxScore() const {
  return requireInteger(m().hashtable, "levelScoreRequired");
}
int LevelModelController::getLevelCost() const {
  return parseDecimalText(requireString(m().hashtable, "levelCost"), "levelCost");
}

std::optional<std::string> LevelModelController::getItemKey() const {
  const KeyedTable& e = m().hashtable;
  const TableValue* v = e ? e->find("levelItemReq") : nullptr;
  if (!v) return std::nullopt;
  return textOrEmpty(*v, "levelItemReq");
}

const std::string& LevelModelController::getKey() const {
  return m().levelKey;
}
const std::string& LevelModelController::getSectionNumber() const {
  return m().sectionNumber;
}
std::string LevelModelController::getLevelName() const {
  return textOrEmpty(HashTableDB::getValueForKey(m().hashtable, "levelName"), "levelName");
}
bool LevelModelController::getIfUnlocked() const {
  return m().isUnlocked;
}

void LevelModelController::unlockThisLevel() {
  m().isUnlocked = true;
  GlobalGameManager::root().stateController().unlockThisLevel(m().levelKey);
}
