#pragma once
// A chase car's pursuit: while the player is within `range` the car leaves its loop and drives
// at the player (slowing near them, backing off when stuck); farther off it goes back to the
// loop nearest to it.
#include "platform/core/engine.h"

class ChasePlayer : public sp::Component {
  SP_COMPONENT(ChasePlayer)
 public:
  float range = 90.f;
  float cruiseSpeed = 17.f;
  float closeDistance = 9.f;  // slow to the player's pace inside this
  bool chasing() const { return chasing_; }

  void onDisabled() override;
  void onPhysicsStep() override;

 private:
  void stopChasing();
  bool chasing_ = false;
  float stuckFor_ = 0.f;
  float reversing_ = 0.f;
};
