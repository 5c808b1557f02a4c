#include "level/manager/local_game_manager.h"

#include "career/global_game_manager.h"
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "forms/active_player_script.h"
#include "platform/core/state_dump.h"
#include "services/custom_ads_manager.h"

namespace {
struct LocalGameManagerStatics {
  sp::Ref<LocalGameManager> instance;
  sp::Event<float> healthReduced;
  sp::Event<> playerDead;
};
sp::PerEngine<LocalGameManagerStatics> localGameManagerStatics;
}  // namespace

const char* levelFailReasonName(LevelFailReason reason) {
  switch (reason) {
    case LevelFailReason::timeUp:
      return "timeUp";
    case LevelFailReason::healthDown:
      return "healthDown";
    case LevelFailReason::carReach:
      return "carReach";
  }
  return "unknown";
}

LocalGameManager* LocalGameManager::instance() {
  return localGameManagerStatics->instance.get();
}
sp::Event<float>& LocalGameManager::HealthReducedEvent() {
  return localGameManagerStatics->healthReduced;
}
sp::Event<>& LocalGameManager::GameOverEvent() {
  return levelLink().gameOver;
}
sp::Event<>& LocalGameManager::PlayerDeadEvent() {
  return localGameManagerStatics->playerDead;
}

void LocalGameManager::onCreate() {
  localGameManagerStatics->instance = this;
  LevelLink& link = levelLink();
  link.levelOwner = this;
  link.levelPort = this;
  link.healthLost.add(this, &LocalGameManager::heardHealthLost);
  link.enemyKilled.add(this, &LocalGameManager::heardEnemyKilled);
  link.carDestroyed.add(this, &LocalGameManager::heardCarDestroyed);
  if (gameSettings.enableTesting) {
    if (auto* mgrs = gameSettings.testingMgrs.get()) mgrs->setActive(true);
  } else if (auto* root = GlobalGameManager::Instance()) {
    levelDetails = root->levelDetails;
  }
  if (!levelDetails) {
    sp::log::warn("LocalGameManager: no level details; a default career level is used");
    levelDetails = std::make_shared<LevelDetails>();
  }
  buildSpawnPool();
  engine().stateDump().offer("level", *this);
}

void LocalGameManager::onEnabled() {
  CutMeshOnDeath::EnemyDeadEvent().add(this, &LocalGameManager::EnemyDied);
  CarDestructionScript::CarExplodedEvent().add(this, &LocalGameManager::EnemyDied);
  DespawnAIIfOutOfRange::DespawnAIEvent().add(this, &LocalGameManager::SpawnNewEnemy);
  Pickup::PickupTriggeredEvent().add(this, &LocalGameManager::PickupTriggered);
  ActivePlayerScript::activePlayerEvent().add(this, &LocalGameManager::GetPlayer);
  CustomAdsManager::rewardedVideoCompleted().add(this, &LocalGameManager::OncompleteRewardVideo);
}

void LocalGameManager::onDisabled() {
  CutMeshOnDeath::EnemyDeadEvent().remove(this, &LocalGameManager::EnemyDied);
  CarDestructionScript::CarExplodedEvent().remove(this, &LocalGameManager::EnemyDied);
  DespawnAIIfOutOfRange::DespawnAIEvent().remove(this, &LocalGameManager::SpawnNewEnemy);
  Pickup::PickupTriggeredEvent().remove(this, &LocalGameManager::PickupTriggered);
  ActivePlayerScript::activePlayerEvent().remove(this, &LocalGameManager::GetPlayer);
  CustomAdsManager::rewardedVideoCompleted().remove(this, &LocalGameManager::OncompleteRewardVideo);
}

void LocalGameManager::onStart() {
  startedAt_ = engine().time().time();
  InitGameplay();
  startPromotionRoutine();
}

void LocalGameManager::onDestroy() {
  if (localGameManagerStatics->instance.get() == this) localGameManagerStatics->instance = nullptr;
  LevelLink& link = levelLink();
  link.healthLost.remove(this, &LocalGameManager::heardHealthLost);
  link.enemyKilled.remove(this, &LocalGameManager::heardEnemyKilled);
  link.carDestroyed.remove(this, &LocalGameManager::heardCarDestroyed);
  if (link.levelPort == this) {
    link.levelOwner = nullptr;
    link.levelPort = nullptr;
  }
}

// Only the level's manager (the last one created) applies a report, as instance() finds it.
void LocalGameManager::heardHealthLost(float damage) {
  if (instance() == this) ReduceHealth(damage);
}

void LocalGameManager::heardEnemyKilled() {
  if (instance() == this) ++totalEnemiesKilled;
}

void LocalGameManager::heardCarDestroyed() {
  if (instance() == this) ++totalCarsDestroyed;
}
