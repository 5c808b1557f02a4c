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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "career/hash_table_db.h"
#include "foundation/singleton.h"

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
  // "equippedRobot" string), and no entry the catalog step reads is bad (badGameStateEntries).
  // `problem` names the first key or entry that fails.
  static bool isCompleteGameState(const sp::plist::Table& table, std::string* problem = nullptr);
  static bool hasRequiredKeys(const sp::plist::Table& table, std::string* problem = nullptr);
  // Entries the catalog step could not read: an "unlockedLevels" entry other than the text
  // true or false (any letter case), an "upgradedCars"/"upgradedRobots" entry other than a
  // table of texts.
  struct BadEntry {
    std::string section, key, problem;
  };
  static std::vector<BadEntry> badGameStateEntries(const sp::plist::Table& table);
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
  // Reads every field the garage, the turntables and the level list ask of each registered
  // entry, with its kind; throws naming the list, the entry and the key on the first that
  // does not read (a real where a price should be), so the start stops instead of a garage
  // that never opens.
  void checkCatalogFields() const;

  // Shipped data files beyond the catalog (the city, level and mission files), checked in the
  // loading run: `check(text, path)` returns "" when the file reads whole, else why. Registered
  // by the layer that knows the readers, before the first scene loads.
  using ShippedFileCheck = std::function<std::string(const std::string&, const std::string&)>;
  static void addShippedFileCheck(std::string file, ShippedFileCheck check);

  // ---- The loading run (GlobalDataHandlerLoading.cpp) ----
  // Starts the process's one loading run (on this handler, which outlives every scene) and
  // returns a wait that ends when the run ends, finished or stopped on an error. Later calls
  // return the same wait, which ends at once once the run is over.
  sp::Routine initGlobalDataHandler();
  bool loadingStarted() const { return loadingStarted_; }
  bool loadingEnded() const { return loadingEnded_; }
  // How the game-state step went: "loaded", "recovered from shipped copy", "repaired keys",
  // "repaired entries".
  const std::string& gameStateOutcome() const { return gameStateOutcome_; }
  // Why the run stopped ("" while it goes or when it finished): the shipped, read-only data did
  // not load, so the menu must not be entered. `loadingFailedFile()` names the file.
  const std::string& loadingFailure() const { return loadingFailure_; }
  const std::string& loadingFailedFile() const { return loadingFailedFile_; }
  // The keys a game state must hold, with their kinds.
  static const std::vector<std::pair<const char*, sp::plist::Kind>>& requiredGameStateKeys();
  static constexpr const char* kCorruptSuffix = ".corrupt";

 protected:
  void onCreate() override;
  void OnEnableCallback() override {}
  void OnApplicationQuitCallback() override {}

 private:
  struct Source {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
  };
  using SourcePtr = std::shared_ptr<Source>;

  static sp::Routine waitForLoading(sp::Ref<GlobalDataHandler> handler);
  sp::Routine loadingRun();
  sp::Routine loadingSteps();
  sp::Routine copyGameStateFileToPersistentData();
  sp::Routine parseGameStateData();
  sp::Routine readStateData(std::string filePath);
  sp::Routine parseStaticData();
  sp::Routine readStaticData(std::string filePath);
  sp::Routine parseCarModels(KeyedTable table);
  sp::Routine parseRobotModels(KeyedTable table);
  sp::Routine parseLevelModels(KeyedTable table);
  // Paths holding "://" go through the web-request loader; others are read from disk.
  sp::Routine readSource(std::string path, SourcePtr out);
  sp::Routine recoverTornGameState(std::string filePath);
  void repairGameStateKeys(const std::string& filePath);
  void addLoadingDumpSection();
  // Every registered shipped-file check; throws on the first file that does not load.
  void checkShippedFiles();

  bool gameStateLoaded_ = false;
  bool loadingStarted_ = false;
  bool loadingEnded_ = false;
  sp::RoutineHandle loadingRoutine_;
  std::string gameStateOutcome_;
  std::string loadingFailure_;
  std::string loadingFailedFile_;
};
