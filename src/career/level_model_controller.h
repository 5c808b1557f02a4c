#pragma once
// Answers the game's questions about one catalog level and unlocks it.
#include <memory>
#include <optional>
#include <string>

#include "career/level_model.h"

class LevelModelController {
 public:
  std::shared_ptr<LevelModel> model;

  LevelModelController() = default;
  explicit LevelModelController(std::shared_ptr<LevelModel> m) : model(std::move(m)) {}

  // A fresh model with the defaults.
  void Init();
  int getLevelReward() const;
  int getAiNumber() const;
  int getMaxScore() const;
  // "levelCost" is a text holding a decimal integer.
  int getLevelCost() const;
  std::optional<std::string> getItemKey() const;
  const std::string& getKey() const;
  const std::string& getSectionNumber() const;
  std::string getLevelName() const;
  bool getIfUnlocked() const;
  // Marks the level unlocked and records it in the game state (which saves).
  void unlockThisLevel();

 private:
  LevelModel& m() const;
};
