#include "career/car_model.h"

void CarModel::initWithDic(const KeyedTable& entry) {
  myHash = entry;
  carName = textOrEmpty(HashTableDB::getValueForKey(entry, "name"), "name");
  carKey = textOrEmpty(HashTableDB::getValueForKey(entry, "key"), "key");
  allUpgradeModelGroups = readUpgradeGroups(entry);
}

void RobotModel::initWithDic(const KeyedTable& entry) {
  myHash = entry;
  name = textOrEmpty(HashTableDB::getValueForKey(entry, "name"), "name");
  key = textOrEmpty(HashTableDB::getValueForKey(entry, "key"), "key");
  allUpgradeModelGroups = readUpgradeGroups(entry);
}
