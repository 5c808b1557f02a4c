#pragma once
// Removes an enemy the player has left far behind: checked every 3 s; a removal is not a death
// (no score, no death notice) but frees the spawner's slot through DespawnAIEvent.
#include "combat/enemies/enemy_type.h"
#include "platform/core/engine.h"

class DespawnAIIfOutOfRange : public sp::Component {
  SP_COMPONENT(DespawnAIIfOutOfRange)
 public:
  static constexpr float kCheckPeriod = 3.f;
  static constexpr float kDestroyDelay = 0.5f;

  // (eType, enemyObject).
  static sp::Event<EnemyType, sp::SceneObject*>& DespawnAIEvent();

  EnemyType enemyType = EnemyType::ROBOT;

  bool isDespawned() const { return despawned; }
  float distanceLimit() const { return despawnDistance; }

  void onStart() override;

 private:
  void CheckDistance();

  sp::Ref<sp::Transform> playerTransform{"playerTransform"};
  bool despawned = false;
  float despawnDistance = 100.f;
};
