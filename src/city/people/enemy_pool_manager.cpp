#include "city/people/enemy_pool_manager.h"

#include "platform/physics/physics.h"

void EnemyPoolManager::onStart() {
  civilians_ = &engine().createObject("NPC_Civilians");
  sp::SceneObject& empty = engine().createObject("CiviliansEmptyChild");
  if (!spawnArea) {
    sp::log::warn(toString(), ": no spawn area; no civilians");
    return;
  }
  sp::SceneObject& area = *spawnArea;
  sp::Template copy{empty.name(), {}};
  sp::SceneObject& holder = engine().instantiate(copy, sp::Vec3(0.f), sp::math::identity(), &area);
  holder.transform().setLocalPosition(sp::Vec3(0.f));
  holder.transform().setLocalScale(sp::Vec3(1.f));

  auto* box = area.getComponent<sp::BoxCollider>();
  if (!box || civilianPrefabs.empty() || !civilianPrefabs.front()) {
    sp::log::warn(toString(), ": ",
                  box ? "no civilian templates" : "no box collider on the spawn area",
                  "; no civilians");
    return;
  }
  sp::Bounds b = box->bounds();
  sp::Vec3 lo = b.min(), hi = b.max();
  // The box is only where to spawn: left in the world as a trigger it would meet every
  // civilian standing in it on every physics step, and nobody hears it.
  box->setEnabled(false);
  for (int i = 0; i < totalEnemiesToSpawn; ++i) {
    float x = engine().random().range(lo.x, hi.x);
    float z = engine().random().range(lo.z, hi.z);
    // Each template in turn: the crowd wears several looks.
    const sp::TemplateRef& look = civilianPrefabs[i % civilianPrefabs.size()];
    spawned_.emplace_back(&engine().instantiate(look ? look : civilianPrefabs.front(),
                                                sp::Vec3(x, 0.f, z), sp::math::identity(), &area));
  }
}
