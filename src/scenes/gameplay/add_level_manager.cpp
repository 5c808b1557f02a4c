// The level manager with the level's tuning, its HUD references and relocation points, the
// random-point finder and the enemy registry.
#include "combat/enemies/enemy_container.h"
#include "combat/enemies/random_point_on_nav_mesh.h"
#include "level/manager/local_game_manager.h"
#include "scenes/gameplay/enemy_templates.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

namespace {

// Makes one EnemyPresets for each inner list, in the same order, so a preset's index still matches
// its list in the tuning data. A kind without a template is left out: a list of two kinds with one
// unknown gives a preset of one entry, and an empty list gives an empty preset.
std::vector<EnemyPresets> presets(const std::vector<std::vector<std::string>>& lists) {
  std::vector<EnemyPresets> out;
  for (const auto& kinds : lists) {
    EnemyPresets p;
    for (const auto& k : kinds)
      if (auto t = enemyTemplate(k)) p.enemiesForLevel.push_back(t);
    out.push_back(std::move(p));
  }
  return out;
}

// Gives null when the root is null, the path is not found or the object lacks a T. A renamed HUD
// object therefore shows up as a null reference, not as an error here.
template <class T>
T* find(sp::SceneObject* root, const char* path) {
  sp::SceneObject* o = root ? root->findDescendant(path) : nullptr;
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void addLevelManager(GameplayContext& ctx) {
  auto& obj = ctx.scene.createObject("LocalGameManager");
  auto& lgm = obj.addComponent<LocalGameManager>();
  ctx.levelManager = &lgm;

  const LevelTuning& t = ctx.level;
  GameSettings& gs = lgm.gameSettings;
  gs.aiSpawningRepeatRate = t.aiSpawningRepeatRate;
  gs.delayBeforeSpawningNextEnemy = t.delayBeforeSpawningNextEnemy;
  gs.maximumEnemiesEnabledAtATime = t.maximumEnemiesEnabledAtATime;
  gs.spawnedEnemiesCount = t.maximumEnemiesEnabledAtATime;
  gs.distanceToRespawnEnemy = t.distanceToRespawnEnemy;
  gs.dragonDespawnDistance = t.dragonDespawnDistance;
  gs.pickupDespawnDistance = t.pickupDespawnDistance;
  gs.waitBeforeLevelComplete = t.waitBeforeLevelComplete;
  gs.missionHoldsWin = t.winBy == "mission";
  gs.enableTesting = t.enableTesting;
  gs.completeLevelInTesting = t.completeLevelInTesting;
  gs.robotPresets = presets(t.robotPresets);
  gs.mechPresets = presets(t.mechPresets);

  auto& finderObj = ctx.scene.createObject("RandomPointOnNavMesh");
  auto& finder = finderObj.addComponent<RandomPointOnNavMesh>();
  // The search sphere reaches the streets only in a thin slice, so it takes many samples:
  // 150 make 927 of 1,000 seeded street attempts find a point in the shipped city.
  finder.maximumTriesToFindPoint = 150.f;
  finder.robotSpawningOffset = {0.f, 0.f, 20.f};
  finder.carSpawningOffset = {0.f, 0.f, 35.f};
  gs.randomPointOnNavMesh = &finder;
  ctx.finder = &finder;

  auto& enemies = ctx.scene.createObject("RobotAIContainer");
  ctx.robotAIContainer = &enemies;
  auto& registry = ctx.scene.createObject("EnemyContainer").addComponent<EnemyContainer>();
  for (const auto& kind : {"robot", "mech"})
    if (auto tpl = enemyTemplate(kind)) registry.enemies.push_back(tpl);
  ctx.enemyContainer = &registry;

  // A mission's start shows the guidance arrows and its end hides them.
  lgm.OnStart.add([] {
    if (auto* m = LocalGameManager::instance()) m->TurnOnArrows(true);
  });
  lgm.OnEnd.add([] {
    if (auto* m = LocalGameManager::instance()) m->TurnOnArrows(false);
  });

  NewGameplayUI& ui = lgm.newUI;
  ui.careerModeObjective = t.careerObjective;
  ui.survivalModeObjective = t.survivalObjective;
  sp::SceneObject* hud = ctx.gameplayPanel;
  sp::SceneObject* canvas = ctx.hudCanvas;
  ui.inGameScoreText = find<sp::Text>(hud, "ScoreUI/InGameScoreText");
  ui.scoreObjectiveText = find<sp::Text>(canvas, "ObjectivePanel/ScoreObjectiveText");
  ui.enemyKilledText = find<sp::Text>(hud, "EnemyKilledText");
  ui.healthImage = find<sp::Image>(hud, "HealthBar/Fill");
  ui.pickupImage = find<sp::Image>(hud, "PickupImage");
  ui.completecoinstext = find<sp::Text>(canvas, "LevelCompletePanel/CompleteCoinsText");
  ui.DoubleReward = find<sp::Button>(canvas, "LevelCompletePanel/DoubleRewardButton");
  ui.reviveButton = find<sp::Button>(canvas, "LevelFailPanel/ReviveButton");
  ui.objectiveOkButton = find<sp::Button>(canvas, "ObjectivePanel/ObjectiveOkButton");
  ui.openWingsButton = find<sp::Button>(hud, "openWingsButton");
  ui.closeWingsButton = find<sp::Button>(hud, "closeWingsButton");
  if (hud) {
    ui.scoreUI = hud->findDescendant("ScoreUI");
    ui.carProjectileButton = hud->findDescendant("carProjectileButton");
  }
  ui.robotAIContainer = &enemies;
  ui.defaultGameplayUI = hud;
  ui.allAIContainers = {sp::Ref<sp::SceneObject>(&enemies)};

  for (const auto& root : ctx.scene.roots())
    if (root->name() == "RelocationPoints")
      for (const auto& c : root->children()) lgm.tempList.emplace_back(&c->transform());
}

}  // namespace scenes::gameplay
