#pragma once
// Loads the catalog and the saved game state at start and writes the game state back after
// every change. It sits in the first scene beside the root object.
//
// The loading routine initGlobalDataHandler and its nested steps live in a file of their own;
// the operations below are the pieces they are built from, public so that tests (and any other
// caller) fill the root the same way:
//   1. gameStateTable = a new table; readGameStateText(text of the persistent copy)
//   2. GlobalGameManager root's gameStateController->stateModel->initWithDic(gameStateTable)
//   3. parse "StaticData.plist" into a local table, then addCarModels(catalog "Cars"),
//      addRobotModels(catalog "Robots"), addLevelModels(catalog "Levels").
#include <functional>
#include <string>

#include "foundation/singleton.h"
#include "root/HashTableDB.h"

class GlobalDataHandler : public Singleton<GlobalDataHandler> {
  SP_COMPONENT(GlobalDataHandler)

 public:
  using MyDelegate = std::function<void()>;

  KeyedTable gameStateTable;
  bool isReady = false;
  float loadingBarValue = 0.f;
  std::string gameStateFileName = "GameStateData.plist";
  std::string staticDataFileName = "StaticData.plist";
  MyDelegate myDelegate;

  // Writes the table to the persistent game-state file (atomically) and returns the writer's
  // result. Refused, with an error logged, until a game-state load has succeeded, so an empty
  // or half-read table never replaces the player's file.
  bool saveGameState(const KeyedTable& stateTable);

  // ---- Locations ----
  std::string gameStatePath() const;         // persistent folder + gameStateFileName
  std::string shippedGameStatePath() const;  // read-only data folder + gameStateFileName
  std::string staticDataPath() const;        // read-only data folder + staticDataFileName

  // ---- The game state ----
  enum class GameStateRead {
    Loaded,      // read whole, every required key present with its kind
    NotParsed,   // the reader reported an error (torn, empty, not a property list, ...)
    Incomplete,  // read whole, but a required key is missing or of another kind
  };
  // A successful load: every required key is present with its kind ("money", "fuel" integer;
  // "isBought", "upgradedCars", "upgradedRobots", "unlockedLevels" dict; "equippedCar",
  // "equippedRobot" string). `problem` names the first key that fails.
  static bool isCompleteGameState(const sp::plist::Table& table, std::string* problem = nullptr);
  // Parses a game-state document into gameStateTable (made when none). Saving is allowed from
  // the first Loaded result on.
  GameStateRead readGameStateText(std::string text);
  // After a repair of gameStateTable: allows saving when the table now passes the check.
  bool confirmGameStateLoaded();
  bool gameStateLoaded() const { return gameStateLoaded_; }

  // ---- The catalog ----
  // Build the catalog models of the "Cars", "Robots" and "Levels" tables of the catalog and
  // register them in the root's factories, marking owned cars and robots, their bought
  // upgrades and the unlocked levels from gameStateTable. They throw on a missing list or a
  // repeated key (entries before it stay registered); cars and robots past ten are registered
  // with a warning, since only the first ten keep catalog index and key index equal.
  void addCarModels(const KeyedTable& carsTable);
  void addRobotModels(const KeyedTable& robotsTable);
  void addLevelModels(const KeyedTable& levelsTable);

  static constexpr int kCatalogIndexLimit = 10;

 protected:
  void onCreate() override;
  void OnEnableCallback() override {}
  void OnApplicationQuitCallback() override {}

 private:
  bool gameStateLoaded_ = false;
};
