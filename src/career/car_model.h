#pragma once
// A catalog car, built from its entry of "StaticData.plist"; stats are read from the entry on
// demand.
#include <string>
#include <vector>

#include "career/generic_upgrade_model.h"

class CarModel {
 public:
  std::string carName;
  std::string carKey;
  std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;
  std::vector<std::string> upgradesBought;
  bool isCarBought = false;
  KeyedTable myHash;

  void initWithDic(const KeyedTable& entry);
};

class RobotModel {
 public:
  std::string name;
  std::string key;
  std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;
  std::vector<std::string> upgradesBought;
  bool isCarBought = false;
  KeyedTable myHash;

  void initWithDic(const KeyedTable& entry);
};
