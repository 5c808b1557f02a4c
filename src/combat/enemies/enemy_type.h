#pragma once
// The enemy kinds carried by every death and removal notice, and the single damage entry point
// of the newer enemies.
#include <cstdint>

enum class EnemyType : std::int32_t { ROBOT = 0, DRAGON = 1, CAR = 2 };

// "ROBOT", "DRAGON", "CAR" (the dump and log lines).
const char* enemyTypeName(EnemyType type);

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(float damageAmount) = 0;
};
