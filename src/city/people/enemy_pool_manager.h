#pragma once
// Scatters civilians over an area (a box collider) when the level starts.
#include <vector>

#include "platform/core/engine.h"

class EnemyPoolManager : public sp::Component {
  SP_COMPONENT(EnemyPoolManager)
 public:
  int totalEnemiesToSpawn = 10;
  sp::Ref<sp::SceneObject> spawnArea{"spawnArea"};
  std::vector<sp::TemplateRef> civilianPrefabs;

  const std::vector<sp::Ref<sp::SceneObject>>& spawned() const { return spawned_; }

  void onStart() override;

 private:
  sp::Ref<sp::SceneObject> civilians_;
  std::vector<sp::Ref<sp::SceneObject>> spawned_;
};
