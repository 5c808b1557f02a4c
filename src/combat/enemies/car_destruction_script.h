#pragma once
// Destroys an enemy car on any damage: leaves the level's wreck in its place, reports 200
// points of CAR, and is deactivated for reuse, or, for a flying car, also announces the free
// place and is destroyed. A car is destroyed once per activation.
#include "combat/enemies/enemy_type.h"
#include "platform/core/engine.h"

class CarDestructionScript : public sp::Component, public IDamageable {
  SP_COMPONENT(CarDestructionScript)
 public:
  static constexpr int kScore = 200;
  static sp::Event<int, EnemyType>& CarExplodedEvent();
  static sp::Event<>& FlyinCarExplodedEvent();

  CarDestructionScript();
  bool isFlyingCar = false;

  // On a car with a health system, that system decides: a hit while its health lasts is its
  // own, and its death calls `explode`.
  void TakeDamage(float damageAmount) override;
  void explode();
  bool destroyed() const { return destroyed_; }

  void onEnabled() override { destroyed_ = false; }

 private:
  bool destroyed_ = false;
};
