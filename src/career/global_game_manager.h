#pragma once
// The root object of the game: one instance in the first scene, kept across every load. It owns
// the game-state controller and the three catalog registries, and references the two data
// assets (coins and gems; level progress and the current selection), which it saves when the
// application is paused or quits. The catalog and the saved state are filled later by the
// data handler's loading routine.
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "career/catalog_factories.h"
#include "career/game_state_controller.h"
#include "career/global_game_data_asset.h"
#include "career/level_details.h"
#include "foundation/singleton.h"

class GlobalGameManager : public Singleton<GlobalGameManager> {
  SP_COMPONENT(GlobalGameManager)

 public:
  enum class DifficultyLevel { easy = 0, normal = 1, hardcode = 2 };

  bool unlockAllLevelsByDefault = true;
  std::shared_ptr<GlobalGameDataAsset> globalData;
  std::shared_ptr<LevelDetails> levelDetails;
  DifficultyLevel difficultyLevel = DifficultyLevel::easy;
  std::shared_ptr<GameStateController> gameStateController;
  std::shared_ptr<CarFactory> carFactory;
  std::shared_ptr<LevelFactory> levelFactory;
  std::shared_ptr<RobotFactory> robotFactory;
  std::string selectedLevel = "0-0";
  int maxScore = 0;
  int numberOfAi = 0;
  bool isTutorialLevel = false;
  bool uiOpenGaragePanelAutoMatically = false;
  std::shared_ptr<std::stack<std::string, std::vector<std::string>>> analyticsScreenFlowReporting;
  bool showMainMenuAd = false;

  // The registered root; throws when there is none.
  static GlobalGameManager& root();
  GameStateController& stateController() const;

  bool getIfTutorialDone() const;
  void tutorialCompleted();
  void ClearData();
  int GetCurrentCoins() const;
  void AddToCoins(int amountToAdd);
  int GetTotalGems() const;
  void AddToGems(int gemsToAdd);
  int TotalLevels() const;
  LevelBasicInfo* GetLevelInfo(int index) const;
  // Level number and its score target (400, 600, 800 for 0..2, then 1000 + 1000 x n).
  void SetCurrentLevel(int lvlNum);
  int GetCurrentLevelNum() const;
  void SetSelectedMode(int selectedMode);
  int GetCurrentMode() const;
  void UpdateScoreToCollect();
  void SelectNextLevel();
  // The next level's car and robot start as the saved state's equipped ones, so the garage's
  // choice is what a level spawns (a turntable may choose again in the menu).
  void SelectEquippedItems();
  void SetCurrentCarIndex(int newIndex);
  int GetCurrentCarIndex() const;
  void SetCurrentRobotIndex(int newIndex);
  int GetCurrentRobotIndex() const;
  // Coins and gems file first, then the level preferences.
  void SaveData();
  // What SaveChangedProgress wrote.
  struct ProgressWrites {
    bool coinsAndGems = false;
    bool levels = false;
  };
  // Writes each of the two that changed since it was last read or written (atomically), so a
  // killed run keeps its coins, gems and unlocked levels. Runs at the end of every frame.
  ProgressWrites SaveChangedProgress();

  static constexpr const char* kTutorialPref = "Tutorial";

 protected:
  void onCreate() override;
  void onStart() override;
  void onApplicationPause(bool paused) override;
  void onPostUpdate() override;
  // Saves instead of the base's quit step.
  void onApplicationQuit() override;
  void OnEnableCallback() override;
  void OnApplicationQuitCallback() override {}

 private:
  LevelDetails& details() const;
  GlobalGameDataAsset& data() const;
  void rememberSavedProgress();

  // As last read or written; nothing to compare before onStart.
  bool progressKnown_ = false;
  int savedCoins_ = 0;
  int savedGems_ = 0;
  std::vector<LevelBasicInfo> savedLevels_;
};
