#include "combat/enemies/enemy_type.h"

const char* enemyTypeName(EnemyType type) {
  switch (type) {
    case EnemyType::ROBOT:
      return "ROBOT";
    case EnemyType::DRAGON:
      return "DRAGON";
    case EnemyType::CAR:
      return "CAR";
  }
  return "UNKNOWN";
}
