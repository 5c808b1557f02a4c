#pragma once
// What the pieces of the "Gameplay" scene hand each other. The builder calls the pieces in a
// fixed order (see gameplay_scene.cpp); each piece fills the fields it owns and reads those of
// the pieces before it. Pointers are valid while the builder runs; components that keep one
// store a Ref.
#include <string>
#include <vector>

#include "combat/combat_content.h"
#include "level/content/level_content.h"
#include "platform/core/engine.h"

class LocalGameManager;
class UIManager;
class ObjectiveManager;
class PlayerManager;
class PlayerStateManager;
class RandomPointOnNavMesh;
class EnemyContainer;
class FlightView;
class MechEnemyAi;
namespace sp {
class BikeCamera;
class Camera;
class Canvas;
}  // namespace sp

namespace scenes::gameplay {

struct GameplayContext {
  sp::Scene& scene;
  // The city and the selected level's tuning, loaded before any piece runs.
  const CityLayout& city;
  const LevelTuning& level;

  // Screens and HUD (addScreensAndHud).
  sp::SceneObject* hudCanvas = nullptr;      // the level's canvas (every screen panel)
  sp::SceneObject* gameplayPanel = nullptr;  // the playing HUD panel (UIManager's gamePlay)
  sp::SceneObject* controls = nullptr;       // on-screen controls, under the HUD panel
  UIManager* uiManager = nullptr;
  ObjectiveManager* objective = nullptr;

  // The level (addLevelManager).
  LocalGameManager* levelManager = nullptr;
  RandomPointOnNavMesh* finder = nullptr;
  EnemyContainer* enemyContainer = nullptr;
  sp::SceneObject* robotAIContainer = nullptr;  // spawned enemies go under it

  // The player's forms (addPlayerForms).
  sp::SceneObject* robot = nullptr;
  sp::SceneObject* robotCameraRig = nullptr;
  std::vector<sp::SceneObject*> policeCars;
  sp::SceneObject* carCameraRig = nullptr;
  sp::SceneObject* minimapIcon = nullptr;
  std::vector<sp::SceneObject*> robotControls;  // robotStuff
  std::vector<sp::SceneObject*> carControls;    // carstuff
  sp::SceneObject* transformationRobot = nullptr;
  std::vector<sp::SceneObject*> flyBikes;      // one per car index, in flight levels
  sp::SceneObject* bike = nullptr;             // in bike levels
  std::vector<sp::SceneObject*> flyControls;   // flyControlData
  std::vector<sp::SceneObject*> bikeControls;  // bikeData
  FlightView* flightView = nullptr;
  sp::BikeCamera* bikeCamera = nullptr;
  sp::Camera* ingameUICamera = nullptr;
  sp::Camera* levelCamera = nullptr;

  // The enemy line-up (addCombat): walkers and turrets get their targets once the forms exist.
  CombatTuning combat;
  std::vector<MechEnemyAi*> walkers;
  std::vector<MechEnemyAi*> turrets;

  // The player managers (addPlayerManagers).
  PlayerManager* playerManager = nullptr;
  PlayerStateManager* playerStateManager = nullptr;
};

// The pieces, in the order the builder calls them. Listeners of the active-player event come
// before the forms, so each hears the first announcement.
void addCityAndLevel(GameplayContext& ctx);   // streets, buildings, parks, points, nav mesh
void addScreensAndHud(GameplayContext& ctx);  // UIManager, panels, HUD, objective pop-up
void addLevelManager(GameplayContext& ctx);   // LocalGameManager, the finder, enemy registry
void addFeedbackHud(GameplayContext& ctx);    // fail reason, win banner, hurt flash, pickup pop
void addCombat(GameplayContext& ctx);         // soldiers, mechs, turrets, patrol, dragons
void addCityLife(GameplayContext& ctx);       // civilians, traffic, pickups, scenery, arrows
void addPlayerForms(GameplayContext& ctx);    // robot, cars, cameras, control groups
// Parts of addPlayerForms: the forms' cameras, then their on-screen control groups.
void addFormCameras(GameplayContext& ctx);
void addFormControls(GameplayContext& ctx);
void addFormWeapons(GameplayContext& ctx);     // the forms' weapons, fire buttons, aim pad
void addPlayerManagers(GameplayContext& ctx);  // PlayerManager, PlayerStateManager
void addMissions(GameplayContext& ctx);        // missions, reach points, timers, tutorial
// The level countdown on the playing HUD; the missions piece adds it with the missions' time.
void addLevelCountdown(GameplayContext& ctx, float seconds);
void addPlacedEnemies(GameplayContext& ctx);  // the level's robots near the start

}  // namespace scenes::gameplay
