#pragma once
// A bar over a hurt enemy: hidden at full health and once dead, otherwise its fill shows the
// health left and the bar turns to face the camera. The bar's objects are made with the enemy.
#include "platform/core/engine.h"

class CutMeshOnDeath;

class EnemyHealthBar : public sp::Component {
  SP_COMPONENT(EnemyHealthBar)
 public:
  sp::Ref<sp::SceneObject> bar{"bar"};
  // Scaled along x from the bar's left end by the health left.
  sp::Ref<sp::Transform> fillPivot{"fillPivot"};
  float width = 1.2f;

  // Health left, 0..1 (1 without a health record).
  float fraction() const;
  void onStart() override;
  void onUpdate() override;

 private:
  sp::Ref<CutMeshOnDeath> health_{"health"};
};
