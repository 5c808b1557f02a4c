#pragma once
// Destruction of enemy cars (and flying enemy cars): the notices the level manager and the
// dragon spawner hear.
#include "enemies/enemy_type.h"
#include "platform/core/engine.h"

class CarDestructionScript : public sp::Component, public IDamageable {
  SP_COMPONENT(CarDestructionScript)
 public:
  // (score, eType): an enemy car gives 200 and CAR.
  static sp::Event<int, EnemyType>& CarExplodedEvent();
  static sp::Event<>& FlyinCarExplodedEvent();

  void TakeDamage(float damageAmount) override;
};
