#include "combat/enemies/despawn_ai_if_out_of_range.h"

#include "combat/game_settings.h"
#include "foundation/level_link.h"
#include "platform/packages/minimap.h"

namespace {
sp::PerEngine<sp::Event<EnemyType, sp::SceneObject*>> despawnEvent;
}

sp::Event<EnemyType, sp::SceneObject*>& DespawnAIIfOutOfRange::DespawnAIEvent() {
  return despawnEvent.get();
}

void DespawnAIIfOutOfRange::onStart() {
  if (LevelPort* l = level()) {
    despawnDistance = enemyType == EnemyType::DRAGON ? l->settings().dragonDespawnDistance
                                                     : l->settings().distanceToRespawnEnemy;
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
  // Ground enemies measure along the ground: a player flying high over them has not left
  // them behind (they would be removed and spawned again under the flyer over and over).
  sp::Vec3 d = transform().position() - player->position();
  if (enemyType != EnemyType::DRAGON) d.y = 0.f;
  if (glm::length(d) <= despawnDistance) return;
  DespawnAIEvent().raise(enemyType, &object());
  if (auto* m = sp::MinimapMarker::of(object())) m->setHidden(true);
  despawned = true;
  engine().destroy(object(), kDestroyDelay);
}
