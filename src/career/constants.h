#pragma once
// Fixed names: preference keys, scene names, store pages, animation hashes, state names.
#include <string>

#include "platform/core/name_hash.h"

struct Constants {
  static constexpr const char* highestLevel = "HighestLevel";
};

struct GlobalStringsContainer {
  static inline const std::string COINSPREF = "Coins";
  static inline const std::string GEMSPREF = "Diamonds";
  static inline const std::string UnlockedLevelCount = "LevelsUnlocked";
  static inline const std::string MAINMENU = "MainMenu";
  static inline const std::string GAMEPLAY = "Gameplay";
  // The store pages are settings ("store.rateUsAddress", "store.moreAppsAddress").
  static std::string RATEUS();
  static std::string MOREAPPS();
  static constexpr std::int32_t DRAGONFIRE = sp::nameHash("FIRE");
  static constexpr std::int32_t DRAGONIDLE = sp::nameHash("IDLE");
  static constexpr std::int32_t RoboToCarAnim = sp::nameHash("RobotToCar");
  static constexpr std::int32_t CarToRoboAnim = sp::nameHash("CarToRobot");
  static inline const std::string PlayerTag = "Player";

  static constexpr const char* kDefaultRateUs = "market://details?id=com.steelpatrol.game";
  static constexpr const char* kDefaultMoreApps = "market://dev?id=steelpatrol";
};

struct YelkConstantManager {
  static inline const std::string idle = "idle";
  static inline const std::string walk = "walk";
  static inline const std::string shoot = "shoot";
  static inline const std::string dead = "dead";
  static inline const std::string gamePlay = "GamePlay";
  static inline const std::string pause = "Pause";
  static inline const std::string levelFail = "LevelFail";
  static inline const std::string levelComplete = "LevelComplete";
  static inline const std::string rewardedVideoPanel = "RewardedVideo";
  static inline const std::string objectivePanel = "ObjectivePanel";
};
