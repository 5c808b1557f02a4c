#include "career/generic_upgrade_model.h"

#include <stdexcept>

void GenericUpgradeModel::initWithDic(const KeyedTable& entry) {
  upgradeName = textOrEmpty(HashTableDB::getValueForKey(entry, "name"), "name");
  upgradeKey = textOrEmpty(HashTableDB::getValueForKey(entry, "uniqueName"), "uniqueName");
  moneyCost = textOrEmpty(HashTableDB::getValueForKey(entry, "priceMoney"), "priceMoney");
  goldCost = textOrEmpty(HashTableDB::getValueForKey(entry, "priceGold"), "priceGold");
  upgradeValues.clear();
  const KeyedTable& stats = requireTable(entry, "stats");
  for (const auto& [stat, value] : *stats)
    upgradeValues[stat] = parseThisString(textOrEmpty(value, stat));
}

float GenericUpgradeModel::parseThisString(const std::string& text) {
  if (text.size() <= 1)
    throw std::runtime_error("Upgrade stat \"" + text + "\" has no number after its sign");
  float number;
  if (!sp::plist::parseReal(text.substr(1), number))
    throw std::runtime_error("Upgrade stat \"" + text + "\" is not a sign and a number");
  return text[0] == '+' ? number : -number;
}

void GenericUpgradeGroupModel::initWithDic(const std::string& inName, const ValueList& list) {
  groupName = inName;
  allUpgradeModels.clear();
  if (!list) return;
  for (const auto& element : *list) {
    GenericUpgradeModel m;
    m.initWithDic(element.asTable());
    allUpgradeModels.push_back(std::move(m));
  }
}

std::vector<GenericUpgradeGroupModel> readUpgradeGroups(const KeyedTable& entry) {
  std::vector<GenericUpgradeGroupModel> groups;
  const TableValue* upgrades = entry ? entry->find("Upgrades") : nullptr;
  if (!upgrades) return groups;
  for (const auto& [name, list] : *upgrades->asTable()) {
    GenericUpgradeGroupModel g;
    g.initWithDic(name, list.asList());
    groups.push_back(std::move(g));
  }
  return groups;
}
