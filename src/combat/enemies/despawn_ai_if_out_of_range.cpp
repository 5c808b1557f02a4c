#include "combat/enemies/despawn_ai_if_out_of_range.h"

#include "level/manager/local_game_manager.h"
#include "platform/packages/minimap.h"

namespace {
sp::PerEngine<sp::Event<EnemyType, sp::SceneObject*>> despawnEvent;
}

sp::Event<EnemyType, sp::SceneObject*>& DespawnAIIfOutOfRange::DespawnAIEvent() {
  return despawnEvent.get();
}

void DespawnAIIfOutOfRange::onStart() {
  if (auto* lgm = LocalGameManager::instance()) {
    despawnDistance = enemyType == EnemyType::DRAGON ? lgm->gameSettings.dragonDespawnDistance
                                                     : lgm->gameSettings.distanceToRespawnEnemy;
  }
  callRepeating("CheckDistance", kCheckPeriod, kCheckPeriod, &DespawnAIIfOutOfRange::CheckDistance);
}

void DespawnAIIfOutOfRange::CheckDistance() {
  sp::Transform* player = playerTransform.get();
  if (!player || !player->object().activeInHierarchy()) {
    sp::SceneObject* found = engine().findWithTag("Player");
    playerTransform = found ? &found->transform() : nullptr;
    player = playerTransform.get();
    if (!player) return;
  }
  if (despawned) return;
  if (glm::distance(transform().position(), player->position()) <= despawnDistance) return;
  DespawnAIEvent().raise(enemyType, &object());
  if (auto* m = sp::MinimapMarker::of(object())) m->setHidden(true);
  despawned = true;
  engine().destroy(object(), kDestroyDelay);
}
