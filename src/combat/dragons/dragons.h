#pragma once
// Dragons: the spawner keeps a bounded cloud of flying enemies in front of a flying player, and
// each dragon breathes fire whenever an AI launcher fires.
#include <vector>

#include "combat/enemies/enemy_type.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

class DragonSpawnScript : public sp::Component {
  SP_COMPONENT(DragonSpawnScript)
 public:
  static constexpr float kBaseHeight = 20.f;
  static constexpr float kFirstSpawn = 1.f;

  std::vector<sp::TemplateRef> flyingPrefabs;
  sp::Vec3 offset{0.f};
  int maximumAIToSpawn = 0;
  sp::Ref<sp::Transform> dragonsContainer{"dragonsContainer"};
  float circleRadius = 10.f;
  float aiSpawningRepeatRate = 3.f;

  void onEnabled() override;
  void onDisabled() override;

  void GetPlayer(sp::Transform* activePlayer);
  void SpawnAI();
  void ReduceSpawnAICount(int scoreToAdd, EnemyType enemyType);
  void AIOutOfRange(EnemyType enemyType, sp::SceneObject* eObject);
  void ReduceSpawnAICount();

  int spawnedCount() const { return currentSpawnedAICount; }
  int spawnedTotal() const { return spawnedTotal_; }
  // Dragon deaths heard (not removals, not flying-car explosions).
  int dragonDeaths() const { return dragonDeaths_; }
  bool spawning() const { return isCallPending("SpawnAI"); }
  sp::Transform* player() const { return playerTransform.get(); }

 private:
  int currentSpawnedAICount = 0;
  sp::Ref<sp::Transform> playerTransform{"playerTransform"};
  int spawnedTotal_ = 0;
  int dragonDeaths_ = 0;
};

class DragonScript : public sp::Component {
  SP_COMPONENT(DragonScript)
 public:
  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;
  void PlayFireAnimation(bool play);
  void GetActivePlayer(sp::Transform*) {}
  int fireAnimations() const { return fires_; }

 private:
  sp::Ref<sp::Animator> dragonAnimator{"dragonAnimator"};
  bool isFiring = false;  // not used
  int fires_ = 0;
};
