#pragma once
// The player's game state and its economy. Every change is made in the live table and the
// whole table is written back at once through the data handler.
#include <cstdint>
#include <memory>
#include <string>

#include "career/game_state_model.h"

class GameStateController {
 public:
  std::shared_ptr<GameStateModel> stateModel;

  void Init();
  void assignStateModel(const KeyedTable& inputHash);

  int getCurrentCoins() const;
  // Cash sound, then "money" += addition, save, and the currency bar is refreshed. No balance
  // check: callers check.
  void addToCoins(int addition);
  int getCurrentNitro() const;
  // "fuel" += amount, save, then the currency bar is refreshed when one is shown.
  void addToNitro(int nitroToAdd);
  // "selectedLevel", or empty when absent.
  std::string getCurrentlySelectedLevel() const;
  // The argument is the index part; "vehicle_" is put in front here.
  void setEquippedCar(const std::string& carKey);
  // The whole "equippedCar" (empty when absent), or with indexOnly the part after its first
  // "_" (throws when absent).
  std::string getEquippedCarKey(bool indexOnly) const;
  void setEquippedRobot(const std::string& carKey);
  std::string getEquippedRobotKey(bool indexOnly) const;
  bool isItemBought(const std::string& key) const;
  // Records the key as owned when it is not yet; saves and refreshes the currency bar in
  // every case.
  void buyThisItem(const std::string& key);
  // "unlockedLevels"[levelKey] = "true", save.
  void unlockThisLevel(const std::string& levelKey);
  void saveGameState();

  // A purchase is one write: the saves asked for while one lives are made once, when the
  // last one ends, so a kill in between never leaves an item owned with its price unpaid, or
  // paid for and not owned.
  class SingleSave {
   public:
    explicit SingleSave(GameStateController& state);
    ~SingleSave();
    SingleSave(const SingleSave&) = delete;
    SingleSave& operator=(const SingleSave&) = delete;

   private:
    GameStateController& state_;
  };

 private:
  int singleSaves_ = 0;
  bool savePending_ = false;

  GameStateModel& model() const;
  std::string equippedKey(const char* key, bool indexOnly) const;
};
