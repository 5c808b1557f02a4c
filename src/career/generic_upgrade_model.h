#pragma once
// Upgrade records of a catalog car or robot ("Upgrades" of its entry).
#include <map>
#include <string>
#include <vector>

#include "career/hash_table_db.h"

class GenericUpgradeModel {
 public:
  std::string upgradeName;
  std::string upgradeKey;
  std::string moneyCost;
  std::string goldCost;
  std::map<std::string, float> upgradeValues;

  // Reads the four texts and converts "stats"; a missing "stats" throws.
  void initWithDic(const KeyedTable& entry);
  // "+5" gives 5; any other first character negates ("-2" and "x2" give -2). Throws for a
  // text of one character or less, or a rest that is not a number.
  static float parseThisString(const std::string& text);
};

class GenericUpgradeGroupModel {
 public:
  std::string groupName;
  std::vector<GenericUpgradeModel> allUpgradeModels;

  void initWithDic(const std::string& inName, const ValueList& list);
};

// One group per entry of an "Upgrades" table, in the table's order; empty when absent.
std::vector<GenericUpgradeGroupModel> readUpgradeGroups(const KeyedTable& entry);
