#pragma once
// A simple damageable target: gone 5 s after its health runs out.
#include "platform/core/engine.h"

class RandomAIRAI : public sp::Component {
  SP_COMPONENT(RandomAIRAI)
 public:
  RandomAIRAI();
  float health = 10.f;
  sp::Vec3 positi{0.f};

  void onStart() override;
  void ApplyDamage(int val);
  void Des();
  // What the editor's reset does: clips on, no gravity, no rotation.
  void Reset();
};
