#include "career/game_state_controller.h"

#include <stdexcept>

#include "career/front_end_seams.h"
#include "career/global_data_handler.h"
#include "career/saturating_add.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"

void GameStateController::Init() {
  stateModel = std::make_shared<GameStateModel>();
}

void GameStateController::assignStateModel(const KeyedTable& inputHash) {
  model().initWithDic(inputHash);
}

GameStateModel& GameStateController::model() const {
  if (!stateModel) throw sp::MissingReference("stateModel", "GameStateModel");
  return *stateModel;
}

int GameStateController::getCurrentCoins() const {
  return requireInteger(model().gameStateTable, "money");
}

void GameStateController::addToCoins(int addition) {
  playCashSound();
  auto& t = model().table();
  t.set("money", addClamped(requireInteger(model().gameStateTable, "money"), addition));
  saveGameState();
  // The bar shows the money and what the next car and robot still cost: a purchase or a gift
  // that left it as it was showed the old balance until the menu was entered again.
  refreshCurrencyBar();
}

int GameStateController::getCurrentNitro() const {
  return requireInteger(model().gameStateTable, "fuel");
}

void GameStateController::addToNitro(int nitroToAdd) {
  auto& t = model().table();
  t.set("fuel", addClamped(requireInteger(model().gameStateTable, "fuel"), nitroToAdd));
  saveGameState();
  refreshCurrencyBar();
}

std::string GameStateController::getCurrentlySelectedLevel() const {
  return textOrEmpty(model().table().get("selectedLevel"), "selectedLevel");
}

void GameStateController::setEquippedCar(const std::string& carKey) {
  model().table().set("equippedCar", "vehicle_" + carKey);
  saveGameState();
}

void GameStateController::setEquippedRobot(const std::string& carKey) {
  model().table().set("equippedRobot", "robot_" + carKey);
  saveGameState();
}

std::string GameStateController::equippedKey(const char* key, bool indexOnly) const {
  std::string whole = textOrEmpty(model().table().get(key), key);
  if (!indexOnly) return whole;
  auto underscore = whole.find('_');
  if (whole.empty() || underscore == std::string::npos)
    throw std::runtime_error(std::string("Game state \"") + key + "\" holds no index: \"" + whole +
                             "\"");
  return whole.substr(underscore + 1);
}

std::string GameStateController::getEquippedCarKey(bool indexOnly) const {
  return equippedKey("equippedCar", indexOnly);
}

std::string GameStateController::getEquippedRobotKey(bool indexOnly) const {
  return equippedKey("equippedRobot", indexOnly);
}

bool GameStateController::isItemBought(const std::string& key) const {
  const KeyedTable& bought = model().boughtItemKeys;
  if (!bought) throw sp::MissingReference("boughtItemKeys", "owned-items table");
  for (const auto& entry : *bought)
    if (entry.first == key) return true;
  return false;
}

void GameStateController::buyThisItem(const std::string& key) {
  const KeyedTable& bought = requireTable(model().gameStateTable, "isBought");
  if (!bought->contains(key)) bought->set(key, key);
  saveGameState();
  refreshCurrencyBar();  // the next locked car or robot may have changed
}

void GameStateController::unlockThisLevel(const std::string& levelKey) {
  requireTable(model().gameStateTable, "unlockedLevels")->set(levelKey, "true");
  saveGameState();
}

GameStateController::SingleSave::SingleSave(GameStateController& state) : state_(state) {
  ++state_.singleSaves_;
}

GameStateController::SingleSave::~SingleSave() {
  if (--state_.singleSaves_ > 0 || !state_.savePending_) return;
  state_.savePending_ = false;
  try {
    state_.saveGameState();
  } catch (const std::exception& e) {
    sp::log::error("Game state: the purchase was not saved: ", e.what());
  }
}

void GameStateController::saveGameState() {
  if (singleSaves_ > 0) {
    savePending_ = true;
    return;
  }
  GlobalDataHandler* handler = GlobalDataHandler::Instance();
  if (!handler) throw sp::MissingReference("GlobalDataHandler.Instance", "GlobalDataHandler");
  handler->saveGameState(model().gameStateTable);
}
