#include "career/global_data_handler.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "career/global_game_manager.h"
#include "platform/io/files.h"

namespace {

std::optional<bool> boolText(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

bool parseBoolText(const std::string& text, const std::string& levelKey) {
  if (auto b = boolText(text)) return *b;
  throw std::runtime_error("Unlocked level " + levelKey + " holds \"" + text +
                           "\", not true or false");
}

// Why an entry of one of the game state's tables would stop the catalog step ("" when it
// reads): an unlock flag is the text true or false, an item's bought upgrades a table of texts.
std::string entryProblem(const std::string& section, const TableValue& v) {
  if (section == "unlockedLevels") {
    if (!v.is(sp::plist::Kind::String)) return std::string("is ") + sp::plist::kindName(v.kind());
    if (!boolText(v.asString())) return "is \"" + v.asString() + "\", not true or false";
    return "";
  }
  if (!v.is(sp::plist::Kind::Table)) return std::string("is ") + sp::plist::kindName(v.kind());
  for (const auto& [name, upgrade] : *v.asTable())
    if (!upgrade.is(sp::plist::Kind::String))
      return "holds \"" + name + "\" as " + sp::plist::kindName(upgrade.kind()) + ", not string";
  return "";
}

const char* const kCheckedSections[] = {"unlockedLevels", "upgradedCars", "upgradedRobots"};

// The bought upgrades of an owned item: each entry's key followed directly by its text.
std::vector<std::string> boughtUpgrades(const KeyedTable& upgradedTable, const std::string& key) {
  std::vector<std::string> out;
  const TableValue* entry = upgradedTable->find(key);
  if (!entry || !entry->is(sp::plist::Kind::Table)) return out;
  for (const auto& [name, value] : *entry->asTable()) out.push_back(name + value.asString());
  return out;
}

void warnPastLimit(std::size_t count, const char* what) {
  if (count > static_cast<std::size_t>(GlobalDataHandler::kCatalogIndexLimit))
    sp::log::warn("Catalog holds ", count, " ", what, "; past ",
                  GlobalDataHandler::kCatalogIndexLimit,
                  " the catalog index and the key index no longer agree");
}

}  // namespace

void GlobalDataHandler::onCreate() {
  object().setName("GlobalDataHandler");
  // A second copy (it destroys itself) must not take over the registered one's section.
  if (!Instance()) addLoadingDumpSection();
}

std::string GlobalDataHandler::gameStatePath() const {
  return sp::files::join(engine().paths().persistentDir(), gameStateFileName);
}
std::string GlobalDataHandler::shippedGameStatePath() const {
  return sp::files::join(engine().paths().dataDir(), gameStateFileName);
}
std::string GlobalDataHandler::staticDataPath() const {
  return sp::files::join(engine().paths().dataDir(), staticDataFileName);
}

bool GlobalDataHandler::saveGameState(const KeyedTable& stateTable) {
  if (!gameStateLoaded_) {
    sp::log::error("Game state not saved: no game-state load has succeeded yet");
    return false;
  }
  return sp::plist::save(gameStatePath(), stateTable);
}

const std::vector<std::pair<const char*, sp::plist::Kind>>&
GlobalDataHandler::requiredGameStateKeys() {
  using sp::plist::Kind;
  static const std::vector<std::pair<const char*, Kind>> required = {
      {"money", Kind::Integer},        {"fuel", Kind::Integer},
      {"isBought", Kind::Table},       {"upgradedCars", Kind::Table},
      {"upgradedRobots", Kind::Table}, {"unlockedLevels", Kind::Table},
      {"equippedCar", Kind::String},   {"equippedRobot", Kind::String},
  };
  return required;
}

bool GlobalDataHandler::hasRequiredKeys(const sp::plist::Table& table, std::string* problem) {
  for (const auto& [key, kind] : requiredGameStateKeys()) {
    const TableValue* v = table.find(key);
    if (!v || !v->is(kind)) {
      if (problem)
        *problem = std::string("\"") + key + "\" is " +
                   (v ? sp::plist::kindName(v->kind()) : "missing") + ", not " +
                   sp::plist::kindName(kind);
      return false;
    }
  }
  return true;
}

std::vector<GlobalDataHandler::BadEntry> GlobalDataHandler::badGameStateEntries(
    const sp::plist::Table& table) {
  std::vector<BadEntry> out;
  for (const char* section : kCheckedSections) {
    const TableValue* t = table.find(section);
    if (!t || !t->is(sp::plist::Kind::Table)) continue;
    for (const auto& [key, v] : *t->asTable())
      if (std::string why = entryProblem(section, v); !why.empty())
        out.push_back({section, key, std::move(why)});
  }
  return out;
}

bool GlobalDataHandler::isCompleteGameState(const sp::plist::Table& table, std::string* problem) {
  if (!hasRequiredKeys(table, problem)) return false;
  auto bad = badGameStateEntries(table);
  if (bad.empty()) return true;
  if (problem)
    *problem =
        "\"" + bad.front().section + "\" entry \"" + bad.front().key + "\" " + bad.front().problem;
  return false;
}

GlobalDataHandler::GameStateRead GlobalDataHandler::readGameStateText(std::string text) {
  if (!gameStateTable) gameStateTable = sp::plist::Table::make();
  if (!sp::plist::parse(std::move(text), *gameStateTable, gameStateFileName))
    return GameStateRead::NotParsed;
  std::string problem;
  if (!isCompleteGameState(*gameStateTable, &problem)) {
    sp::log::error("Game state ", gameStateFileName, " is incomplete: ", problem);
    return GameStateRead::Incomplete;
  }
  gameStateLoaded_ = true;
  return GameStateRead::Loaded;
}

bool GlobalDataHandler::confirmGameStateLoaded() {
  if (gameStateTable && isCompleteGameState(*gameStateTable)) gameStateLoaded_ = true;
  return gameStateLoaded_;
}

void GlobalDataHandler::addCarModels(const KeyedTable& carsTable) {
  GlobalGameManager& root = GlobalGameManager::root();
  const TableValue carsValue = HashTableDB::getValueForKey(carsTable, "allCars");
  const ValueList& cars = carsValue.asList();
  const KeyedTable& bought = requireTable(gameStateTable, "isBought");
  const KeyedTable& upgraded = requireTable(gameStateTable, "upgradedCars");
  for (const TableValue& element : *cars) {
    auto model = std::make_shared<CarModel>();
    model->initWithDic(element.asTable());
    if (bought->contains(model->carKey)) {
      model->isCarBought = true;
      model->upgradesBought = boughtUpgrades(upgraded, model->carKey);
    }
    root.carFactory->addCarModelController(model->carKey,
                                           std::make_shared<CarModelController>(model));
  }
  warnPastLimit(cars->size(), "cars");
}

void GlobalDataHandler::addRobotModels(const KeyedTable& robotsTable) {
  GlobalGameManager& root = GlobalGameManager::root();
  const TableValue robotsValue = HashTableDB::getValueForKey(robotsTable, "allRobots");
  const ValueList& robots = robotsValue.asList();
  const KeyedTable& bought = requireTable(gameStateTable, "isBought");
  const KeyedTable& upgraded = requireTable(gameStateTable, "upgradedRobots");
  for (const TableValue& element : *robots) {
    auto model = std::make_shared<RobotModel>();
    model->initWithDic(element.asTable());
    if (bought->contains(model->key)) {
      model->isCarBought = true;
      model->upgradesBought = boughtUpgrades(upgraded, model->key);
    }
    root.robotFactory->addCarModelController(model->key,
                                             std::make_shared<RobotModelController>(model));
  }
  warnPastLimit(robots->size(), "robots");
}

void GlobalDataHandler::addLevelModels(const KeyedTable& levelsTable) {
  GlobalGameManager& root = GlobalGameManager::root();
  if (!levelsTable) throw sp::MissingReference("Levels", "catalog table");
  const KeyedTable& unlocked = requireTable(gameStateTable, "unlockedLevels");
  for (const auto& [section, sectionValue] : *levelsTable) {
    for (const auto& [level, entry] : *sectionValue.asTable()) {
      auto model = std::make_shared<LevelModel>();
      model->initWithDic(section, level, entry.asTable());
      if (const TableValue* flag = unlocked->find(model->levelKey))
        model->isUnlocked = parseBoolText(flag->asString(), model->levelKey);
      auto controller = std::make_shared<LevelModelController>(model);
      root.levelFactory->addLevelModelController(model->levelKey, controller);
    }
  }
}

namespace {
// Runs `reads` on one catalog entry; a failure is rethrown naming the list and the entry.
template <class F>
void checkEntry(const char* list, const std::string& key, F reads) {
  try {
    reads();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(list) + " entry " + key + ": " + e.what());
  }
}
}  // namespace

void GlobalDataHandler::checkCatalogFields() const {
  GlobalGameManager& root = GlobalGameManager::root();
  for (const auto& [key, c] : root.carFactory->allCarModelControllers)
    checkEntry("Cars", key, [&c] {
      c->getPrice();
      c->getCarSpecsStruct();
    });
  for (const auto& [key, c] : root.robotFactory->allCarModelControllers)
    checkEntry("Robots", key, [&c] {
      c->getPrice();
      c->getCarSpecsStruct();
    });
  for (const auto& [key, c] : root.levelFactory->allLevelModelControllers)
    checkEntry("Levels", key, [&c] {
      c->getLevelReward();
      c->getAiNumber();
      c->getMaxScore();
      c->getLevelCost();
      c->getItemKey();
    });
}
