#pragma once
// What the game folders under the level (the city, combat, the player's forms, the missions)
// read from the level and the player and report to them. The level manager and the player
// manager hand themselves down here, as the ports below, when they are created; the folders
// below raise the reports, which the level manager hears and applies to its own counters.
// Without a level (or a player manager) a port is none and a report reaches nobody.
#include <string>
#include <vector>

#include "platform/core/engine.h"

struct GameSettings;
struct ObjectContainer;
class LevelDetails;

// The level manager as the folders below see it.
class LevelPort {
 public:
  static constexpr float kFullHealth = 1000.f;
  virtual ~LevelPort() = default;
  virtual GameSettings& settings() = 0;
  // How far from the player a pickup goes away.
  virtual float pickupDespawnDistance() const = 0;
  // The templates the level shares with weapons and enemies.
  virtual ObjectContainer& sharedTemplates() = 0;
  virtual LevelDetails* details() = 0;
  // The player's health pool.
  virtual float health() const = 0;
  virtual void resume() = 0;
  // A mission's end point was reached: the level is complete.
  virtual void reachedEnd() = 0;
  // An enemy opened fire: the level's voice-over may play.
  virtual void enemyOpenedFire() = 0;
  // A reward video finished: the double reward, when its offer is on screen.
  virtual void rewardVideoDone() = 0;
  virtual sp::SceneObject* overlayImage() = 0;
};

// The player manager as the folders below see it.
class PlayerPort {
 public:
  virtual ~PlayerPort() = default;
  // The form the player controls now, or none.
  virtual sp::Transform* currentForm() = 0;
  virtual sp::SceneObject* carForm() = 0;
  virtual sp::SceneObject* robotForm() = 0;
};

struct LevelLink {
  // Handed down by the level manager and the player manager; each port lives as its owner.
  sp::Ref<sp::Component> levelOwner;
  LevelPort* levelPort = nullptr;
  sp::Ref<sp::Component> playerOwner;
  PlayerPort* playerPort = nullptr;

  // Reports, heard by the level manager.
  sp::Event<float> healthLost;  // damage charged to the player's health pool
  sp::Event<> enemyKilled;
  sp::Event<> carDestroyed;
  // A mission's text and heading for the objective panel, heard by the objective manager.
  sp::Event<std::string, std::string> objectiveShown;
  // Raised by the level manager when the level ends, heard below.
  sp::Event<> gameOver;
  // Raised by each playable form when it becomes active.
  sp::Event<sp::Transform*> activePlayer;
};

// This engine's link.
LevelLink& levelLink();
// The level manager's port, or none when no level runs.
LevelPort* level();
// The player manager's port, or none.
PlayerPort* player();
// The form the player controls now, or none.
sp::Transform* currentPlayerForm();
// Whether the object is a form that flies, by the test the flying vehicle's code sets when it
// is linked in (none: nothing flies).
bool isFlyingForm(const sp::SceneObject& form);
using FlyingFormTest = bool (*)(const sp::SceneObject&);
bool setFlyingFormTest(FlyingFormTest test);
